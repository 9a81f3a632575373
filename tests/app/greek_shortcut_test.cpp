/*
 * Sends key presses to a small window holding a line edit and a button while the filter under test
 * sits on the application, and checks which presses arrive as letters, which arrive untouched and
 * which go to a shortcut. The fixture builds a new filter and window for each test. A test gives
 * one of the two widgets the focus before it types, since the outcome depends on whether a text
 * edit has it. The button records the presses that reach it, and the edit shows what was typed.
 */
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "app/greek_shortcut.h"

namespace
{

// A control that is no text edit and keeps the presses that reach it,
// leaving out those of the modifier keys themselves.
class Enregistreur : public QPushButton
{
public:
    using QPushButton::QPushButton;
    struct Frappe {
        int key;
        Qt::KeyboardModifiers mods;
        QString texte;
    };
    std::vector<Frappe> frappes;

protected:
    // QTest sends the presses of Ctrl and Shift themselves ahead of the letter, so without this
    // exclusion the tests that expect exactly one press would count two or three. The base class
    // still gets every event, so the button reacts as usual.
    void keyPressEvent(QKeyEvent* e) override
    {
        const bool modificateur =
            e->key() == Qt::Key_Control || e->key() == Qt::Key_Shift || e->key() == Qt::Key_Alt;
        if (!modificateur) frappes.push_back({e->key(), e->modifiers(), e->text()});
        QPushButton::keyPressEvent(e);
    }
};

class GreekShortcut : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed on the application, the filter sees an event before the widget it is meant
        // for. Qt forgets a filter that is destroyed, so no teardown is needed.
        qApp->installEventFilter(&filtre);
        auto* page = new QVBoxLayout(&fenetre);
        page->addWidget(edit);
        page->addWidget(bouton);
        fenetre.show();
        // Keyboard focus exists only in the active window; without this the check in Focus would
        // fail.
        QApplication::setActiveWindow(&fenetre);
    }

    void Focus(QWidget* w)
    {
        w->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }

    TRaccourciGrec filtre;
    // Declared before the two controls, whose initialisers take its address as parent; it deletes
    // them with itself.
    QWidget fenetre;
    QLineEdit* edit = new QLineEdit(&fenetre);
    Enregistreur* bouton = new Enregistreur(QStringLiteral("bouton"), &fenetre);
};

// A letter key with the UTF-8 text expected for Ctrl and for Ctrl+Shift. In the table V alone
// gives Latin letters, and Y and Z have no entry.
struct Paire {
    Qt::Key key;
    const char* minuscule;
    const char* capitale;
};

// The layout users know, written out in full rather than derived.
const Paire kTable[] = {
    {Qt::Key_A, "α", "Α"}, {Qt::Key_B, "β", "Β"}, {Qt::Key_C, "χ", "Χ"}, {Qt::Key_D, "δ", "Δ"},
    {Qt::Key_E, "ε", "Ε"}, {Qt::Key_F, "φ", "Φ"}, {Qt::Key_G, "γ", "Γ"}, {Qt::Key_H, "η", "Η"},
    {Qt::Key_I, "ι", "Ι"}, {Qt::Key_J, "ψ", "Ψ"}, {Qt::Key_K, "κ", "Κ"}, {Qt::Key_L, "λ", "Λ"},
    {Qt::Key_M, "μ", "Μ"}, {Qt::Key_N, "ν", "Ν"}, {Qt::Key_O, "ο", "Ο"}, {Qt::Key_P, "π", "Π"},
    {Qt::Key_Q, "θ", "Θ"}, {Qt::Key_R, "ρ", "Ρ"}, {Qt::Key_S, "σ", "Σ"}, {Qt::Key_T, "τ", "Τ"},
    {Qt::Key_U, "υ", "Υ"}, {Qt::Key_V, "v", "V"}, {Qt::Key_W, "ω", "Ω"}, {Qt::Key_X, "ξ", "Ξ"},
};

// Ctrl+Shift+D, for example, must arrive as a single press with the text "Δ" and no modifiers,
// since a control could take a remaining Ctrl for a command.
TEST_F(GreekShortcut, EveryLetterReachesTheFocusAsAPlainPress)
{
    Focus(bouton);
    for (const Paire& p : kTable) {
        for (const bool capitale : {false, true}) {
            bouton->frappes.clear();
            const Qt::KeyboardModifiers mods =
                capitale ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
            QTest::keyPress(bouton, p.key, mods);
            ASSERT_EQ(bouton->frappes.size(), 1u) << p.minuscule;
            EXPECT_EQ(bouton->frappes[0].texte,
                      QString::fromUtf8(capitale ? p.capitale : p.minuscule));
            EXPECT_EQ(bouton->frappes[0].mods, Qt::NoModifier);
        }
    }
}

// Ctrl+A normally selects all in a line edit, so a press that slipped through would add no text.
// With Shift, C and V are letters even here.
TEST_F(GreekShortcut, TypesIntoAnEdit)
{
    Focus(edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("αΑΧV"));
}

TEST_F(GreekShortcut, CopyAndPasteStayInEdits)
{
    Focus(edit);
    edit->setText(QStringLiteral("φ1"));
    edit->selectAll();
    // Had the letter won, "χ" would have replaced the selection and the clipboard would not hold
    // "φ1".
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("φ1"));
    // Emptied so that the text checked below can only come from the paste.
    edit->clear();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("φ1"));
}

TEST_F(GreekShortcut, OnAButtonCtrlCDoesNothingVisible)
{
    Focus(bouton);
    // A known text, so that an unwanted copy would show.
    QApplication::clipboard()->setText(QStringLiteral("avant"));
    int clics = 0;
    QObject::connect(bouton, &QPushButton::clicked, [&] { ++clics; });
    QTest::keyClick(bouton, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clics, 0);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("avant"));
    ASSERT_EQ(bouton->frappes.size(), 1u);
    EXPECT_EQ(bouton->frappes[0].texte, QStringLiteral("χ"));
}

TEST_F(GreekShortcut, OtherKeysAreLeftAlone)
{
    Focus(bouton);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } cas[] = {
        {Qt::Key_Y, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_A, Qt::ControlModifier | Qt::AltModifier}, // AltGr
        {Qt::Key_A, Qt::NoModifier},
        {Qt::Key_1, Qt::ControlModifier},
    };
    // The key and modifiers must be those sent: Ctrl+1 stays Ctrl+1, whereas a converted press
    // would have lost its Ctrl.
    for (const auto& c : cas) {
        bouton->frappes.clear();
        QTest::keyPress(bouton, c.key, c.mods);
        ASSERT_EQ(bouton->frappes.size(), 1u);
        EXPECT_EQ(bouton->frappes[0].key, c.key);
        EXPECT_EQ(bouton->frappes[0].mods, c.mods);
    }
}

// A window's own Ctrl shortcut must not swallow the letter before the edit
// gets it.
TEST_F(GreekShortcut, WinsOverAWindowShortcut)
{
    int declenche = 0;
    // QTest offers a key press to the window's shortcuts before delivering it, so the two really
    // compete here.
    QShortcut raccourci(QKeySequence(Qt::CTRL | Qt::Key_D), &fenetre);
    QObject::connect(&raccourci, &QShortcut::activated, [&] { ++declenche; });
    Focus(edit);
    QTest::keyClick(edit, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(declenche, 0);
    EXPECT_EQ(edit->text(), QStringLiteral("δ"));
}

} // namespace

// Away from a text edit the window's shortcut comes first (Ctrl+P on a
// graph prints); in an edit the letter still wins.
TEST_F(GreekShortcut, LeavesAShortcutToWhatIsNoTextEdit)
{
    int declenche = 0;
    QShortcut raccourci(QKeySequence(Qt::CTRL | Qt::Key_P), &fenetre);
    QObject::connect(&raccourci, &QShortcut::activated, [&] { ++declenche; });
    Focus(bouton);
    bouton->frappes.clear();
    QTest::keyClick(bouton, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(declenche, 1);
    EXPECT_TRUE(bouton->frappes.empty());
    Focus(edit);
    QTest::keyClick(edit, Qt::Key_P, Qt::ControlModifier);
    // Still 1 from the press on the button: this time the edit took the key.
    EXPECT_EQ(declenche, 1);
    EXPECT_EQ(edit->text(), QStringLiteral("π"));
}
