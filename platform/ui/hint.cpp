/*
 * Splits a hint into its short and long parts and hands them to a control.
 */
#include "platform/ui/hint.h"

#include <QWidget>

QString ShortHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.left(bar);
}

QString LongHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    // Only the first bar splits: "A|B|C" gives "B|C".
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void SetHint(QWidget* control, const QString& hint)
{
    control->setToolTip(ShortHint(hint));
    control->setStatusTip(LongHint(hint));
}
