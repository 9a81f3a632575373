#include "app/greek_shortcut.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace
{

// Indexed by the Latin letter from a; the layout the users learnt, not
// a transliteration (c gives chi, q theta, w omega).
const QString kMinuscules = QStringLiteral("αβχδεφγηιψκλμνοπθρστυvωξ");
const QString kCapitales = QStringLiteral("ΑΒΧΔΕΦΓΗΙΨΚΛΜΝΟΠΘΡΣΤΥVΩΞ");

bool EstEditionTexte(const QWidget* w)
{
    if (!w) return false;
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->isEditable();
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// The letter the key press should type instead of itself, or a null QChar
// when the press is left alone.
QChar Remplacement(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods = key.modifiers();
    if (!(mods & Qt::ControlModifier) || (mods & Qt::AltModifier)) return {};
    if (key.key() < Qt::Key_A || key.key() > Qt::Key_X) return {};
    const QChar latine(u'a' + (key.key() - Qt::Key_A));
    const bool capitale = mods & Qt::ShiftModifier;
    const bool copieColle = latine == u'c' || latine == u'v';
    if (!capitale && copieColle && EstEditionTexte(QApplication::focusWidget())) return {};
    return TRaccourciGrec::LettreGrecque(latine, capitale);
}

} // namespace

QChar TRaccourciGrec::LettreGrecque(QChar latine, bool capitale)
{
    const qsizetype i = latine.toLower().unicode() - u'a';
    if (i < 0 || i >= kMinuscules.size()) return {};
    return (capitale ? kCapitales : kMinuscules).at(i);
}

bool TRaccourciGrec::eventFilter(QObject* watched, QEvent* event)
{
    // The press reaches the window object first and the focused widget
    // next; only the widget gets the letter.
    const bool touche =
        event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!touche || !watched->isWidgetType()) return false;
    const QChar lettre = Remplacement(*static_cast<QKeyEvent*>(event));
    if (lettre.isNull()) return false;
    // Away from a text edit a window's shortcut (Ctrl+P on a graph) comes
    // first; a press no shortcut takes still comes here as a letter.
    if (event->type() == QEvent::ShortcutOverride && !EstEditionTexte(QApplication::focusWidget()))
        return false;
    event->accept();
    // Accepting the override keeps a window's Ctrl shortcuts from eating
    // the press that follows.
    if (event->type() == QEvent::ShortcutOverride) return true;
    QKeyEvent frappe(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(lettre));
    QCoreApplication::sendEvent(watched, &frappe);
    return true;
}
