#include "util/decimal_separator.h"

#include <QLocale>
#include <clocale>

namespace
{
QChar& Override()
{
    static QChar c;
    return c;
}
} // namespace

QChar DecimalSeparator()
{
    if (!Override().isNull()) return Override();
    // The system locale is fixed for the life of the process on Linux, so it
    // is read once: every number written goes through here.
    static const QChar fromLocale = [] {
        const QString point = QLocale::system().decimalPoint();
        return point.size() == 1 ? point[0] : QChar(u'.');
    }();
    return fromLocale;
}

void SetDecimalSeparator(QChar separator)
{
    Override() = separator;
}

void PinNumericLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}
