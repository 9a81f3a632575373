/*
 * Drives the program's main window on a machine with no serial port and checks which controls
 * show, the hint line, the start and close sequence and the messages given when nothing can be
 * saved. The fixture creates all the program's windows anew for each test and diverts the main
 * window's messages into a list, so they can be compared. The empty port table is set once, before
 * the first windows exist, and makes a connection attempt end in a known message. Inside a test
 * the steps share one window, so their order matters.
 */
#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <cerrno>
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "platform/com_ports.h"
#include "platform/file_size_limit.h"
#include "platform/own_files.h"
#include "platform/system_error.h"
#include "platform/ui/hint.h"
#include "support/program_windows.h"

namespace
{

class MainWindow : public ::testing::Test
{
protected:
    MainWindow()
    {
        // Set before a test shows or closes the window, so that even the first connection attempt
        // reports here.
        form.MontreMessage = [this](const QString& t) { messages << t; };
    }
    static void SetUpTestSuite()
    {
        SetComPortTable({}); // no serial port on this machine
        ReglagesAvecCatalogue();
    }
    // Suites that run later in the same process must not inherit the empty table.
    static void TearDownTestSuite() { ClearComPortTable(); }

    // Tells whether the control would show if the window did, so the tests can ask it without ever
    // showing the window.
    bool Visible(const QWidget* w) const { return w->isVisibleTo(&form); }

    // Must stay ahead of the two references below, which are bound to its members.
    TFenetres fenetres;
    TOscilloForm& form = fenetres.OscilloForm;
    TVoiesDlg& voies = fenetres.VoiesDlg;
    QStringList messages;
};

TEST_F(MainWindow, StartsAsDesigned)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Oscilloscope Kovalt vers Tracelia"));
    EXPECT_EQ(form.size(), QSize(898, 471));
    // Equal limits mean the user cannot resize the window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    for (const QWidget* w :
         {form.ResetBtn, form.FileSaveBtn, form.ClipSaveBtn, form.TraceliaSaveBtn,
          form.EnregistreBtn, form.StopBtn, form.MultimetreBtn, form.ExitBtn, form.ToolButton4})
        EXPECT_TRUE(Visible(w));
    EXPECT_FALSE(Visible(form.XYBtn));
    EXPECT_FALSE(Visible(form.GroupBox4));
    EXPECT_FALSE(Visible(form.GroupBox3));
    EXPECT_TRUE(Visible(form.GroupBox2));
    EXPECT_TRUE(Visible(form.GroupBox1));
    // The box numbers run against the channel numbers: GroupBox2 is CH1 and GroupBox1 is CH2.
    EXPECT_EQ(form.GroupBox2->title(), QStringLiteral("CH1"));
    EXPECT_EQ(form.GroupBox1->title(), QStringLiteral("CH2"));
}

TEST_F(MainWindow, ButtonsFollowTheLinkState)
{
    // The first four flags are the state put in, the last four what must show. In these rows
    // acquerir is the opposite of nonBranche, sauver equals acqFaite, multimetre equals
    // multimetreOK and ch34 equals quatreVoies. The rows vary them separately, so a button tied to
    // the wrong flag fails.
    const struct {
        const char* cas;
        bool nonBranche, acqFaite, quatreVoies, multimetreOK;
        bool acquerir, sauver, multimetre, ch34;
    } table[] = {
        {"four channels, no acquisition", false, false, true, false, true, false, false, true},
        {"no instrument", true, false, false, true, false, false, true, false},
        {"two channels, acquired", false, true, false, false, true, true, false, false},
        {"no instrument after an acquisition", true, true, true, true, false, true, true, true},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.cas);
        // The acquisition is made once and never undone, so rows without one must come first; the
        // assertion below catches a wrong order.
        if (c.acqFaite && !form.acquisition.AcqFaite()) AcquisitionReelle(form);
        ASSERT_EQ(form.acquisition.AcqFaite(), c.acqFaite);
        // Set after the acquisition, so that the update sees exactly the values of the row.
        form.etat.OscilloNonBranche = c.nonBranche;
        form.etat.quatreVoies = c.quatreVoies;
        voies.MultimetreOK = c.multimetreOK;
        // Both channels on and the button disabled: what is checked below must then be the work of
        // MetAJourBoutons, not a leftover of the previous row.
        form.grapheOsc.voie[3].Active = form.grapheOsc.voie[4].Active = true;
        form.EnregistreBtn->setEnabled(false);
        form.MetAJourBoutons();
        EXPECT_EQ(Visible(form.EnregistreBtn), c.acquerir);
        EXPECT_TRUE(form.EnregistreBtn->isEnabled());
        EXPECT_EQ(Visible(form.FileSaveBtn), c.sauver);
        EXPECT_EQ(Visible(form.TraceliaSaveBtn), c.sauver);
        EXPECT_EQ(Visible(form.MultimetreBtn), c.multimetre);
        EXPECT_EQ(Visible(form.GroupBox4), c.ch34);
        EXPECT_EQ(Visible(form.GroupBox3), c.ch34);
        // Two channels: CH3 and CH4 are neither read nor drawn, whatever they were.
        EXPECT_EQ(form.grapheOsc.voie[3].Active, c.quatreVoies);
        EXPECT_EQ(form.grapheOsc.voie[4].Active, c.quatreVoies);
        for (const QWidget* w : {form.ClipSaveBtn, form.ResetBtn, form.ExitBtn, form.ToolButton4})
            EXPECT_TRUE(Visible(w));
        // "Stop" as the window was first shown; an acquisition's waits hide it after them.
        EXPECT_EQ(Visible(form.StopBtn), !c.acqFaite);
    }
}

// Delivers the event directly and at once, with no real pointer, so it also works on a control
// that is hidden, as XYBtn is at the start.
void Survole(QWidget* w)
{
    QEnterEvent entree(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(w, &entree);
}

void Quitte(QWidget* w)
{
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(w, &sortie);
}

TEST_F(MainWindow, HintOfTheControlUnderThePointer)
{
    // aide is the text expected in the help panel, bulle the tooltip. Both are compared exactly,
    // accents and spaces included, so a change of wording in the window must be repeated here.
    const struct {
        QWidget* control;
        const char* aide;
        const char* bulle;
    } table[] = {
        {form.ResetBtn, "Configuration de la voie série de l'oscilloscope", ""},
        {form.ClipSaveBtn, "Copier le résulltat de l'acquisition", ""},
        {form.MultimetreBtn, "Acquisition point par point en fonction  de la fréquence", ""},
        {form.XYBtn, "Enregistre un seul tour d'un cycle en mode XY", ""},
        {form.ExitBtn, "Quitter", "Quitter"},
        {form.ToolButton4, "Informations de version", "Informations de version"},
    };
    for (const auto& c : table) {
        Survole(c.control);
        EXPECT_EQ(form.PanelAide->text(), QString::fromUtf8(c.aide));
        EXPECT_EQ(c.control->toolTip(), QString::fromUtf8(c.bulle));
        Quitte(c.control);
        EXPECT_EQ(form.PanelAide->text(), QString());
    }
    // Controls without a hint leave a progress text alone.
    form.PanelAide->setText(QStringLiteral("Lecture CH1"));
    Survole(form.Nom1Edit);
    Quitte(form.Nom1Edit);
    EXPECT_EQ(form.PanelAide->text(), QStringLiteral("Lecture CH1"));
}

// Only the first bar counts: "Bref|Long|encore" gives "Bref" and "Long|encore". Without a bar the
// whole text serves as both parts, and with a leading bar the short part is empty.
TEST(HintLine, SplitsAtTheFirstBar)
{
    const struct {
        const char* hint;
        const char* court;
        const char* long_;
    } table[] = {
        {"|Arrêt", "", "Arrêt"},
        {"Quitter", "Quitter", "Quitter"},
        {"Bref|Long|encore", "Bref", "Long|encore"},
        {"", "", ""},
    };
    for (const auto& c : table) {
        EXPECT_EQ(ShortHint(QString::fromUtf8(c.hint)), QString::fromUtf8(c.court)) << c.hint;
        EXPECT_EQ(LongHint(QString::fromUtf8(c.hint)), QString::fromUtf8(c.long_)) << c.hint;
    }
}

// One continuous run from first show to close; each step starts from what the previous one left.
TEST_F(MainWindow, LifecycleHooks)
{
    EXPECT_TRUE(form.premiereFois);
    form.show();
    EXPECT_TRUE(form.premiereFois) << "first activation waits for the event loop";
    QApplication::processEvents();
    EXPECT_FALSE(form.premiereFois);
    // No port at all: the first attempt says so, once.
    EXPECT_EQ(form.AnalogLabel->text(), QStringLiteral("Aucune voie série active"));
    EXPECT_EQ(messages, QStringList{QStringLiteral(
                            "Vérifier la voie série et cliquer sur le bouton \"Voie série\"")});

    // The request is recorded on the channel even though no acquisition is running.
    form.StopBtn->click();
    EXPECT_TRUE(form.canal.ArretDemande());

    // The host's acquisition first tries to connect, finds no port, and
    // shows the port dialog (cancelled) before trying again.
    form.AnalogLabel->clear();
    // The label was emptied just before, so the text found there later proves a new attempt.
    fenetres.FormDDE.ServeurDDEExecuteMacro({"GETDATA"});
    EXPECT_EQ(form.AnalogLabel->text(), "") << "the host request runs from the event loop";
    int dialogues = 0;
    // Queued before the events run, because the open dialog holds processEvents until it is
    // closed. The timer fires inside the dialog's own loop, adds 1 if it is visible and cancels
    // it; without it the test would hang.
    QTimer::singleShot(0, [&] {
        dialogues += fenetres.ComCfgDlg.isVisible();
        fenetres.ComCfgDlg.reject();
    });
    QApplication::processEvents();
    EXPECT_EQ(dialogues, 1);
    EXPECT_EQ(form.AnalogLabel->text(), QStringLiteral("Aucune voie série active"));

    int fermee = 0;
    QObject::connect(&form, &TOscilloForm::Fermee, [&] { ++fermee; });
    form.ExitBtn->click();
    EXPECT_EQ(fermee, 1);
    EXPECT_FALSE(form.isVisible());
}

// With nothing acquired, a file or a page would hold the headers of five
// empty variables: the window says so and asks nothing.
TEST_F(MainWindow, NothingAcquiredIsNothingToSave)
{
    QStringList dialogues;
    // Arms a timer that notes and closes any modal dialog. It must be called before each click,
    // since a click that opened such a dialog would not return by itself.
    const auto fermeDialogue = [&] {
        QTimer::singleShot(0, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                dialogues << w->windowTitle();
                w->close();
            }
        });
    };
    fermeDialogue();
    form.FileSaveBtn->click();
    fermeDialogue();
    form.TraceliaSaveBtn->click();
    // With no dialog opened both timers are still waiting; they run here, while the list they
    // write to exists.
    QApplication::processEvents();
    EXPECT_EQ(dialogues, QStringList{});
    // One message for each of the two buttons.
    EXPECT_EQ(messages, QStringList(2, QStringLiteral("Aucune acquisition à enregistrer")));
}

// Settings the disk will not take are said before the program ends, with
// the file and the reason.
TEST_F(MainWindow, SettingsThatCannotBeSavedAtClosingAreSaid)
{
    // A first close without the limit gives no message, so the one expected below comes from the
    // limit alone.
    form.FormClose();
    EXPECT_EQ(messages, QStringList{});
    {
        // The limit surrounds this single call; a write beyond it is expected to fail with EFBIG,
        // the system's "file too large".
        const TFileSizeLimit plein(100);
        form.FormClose();
    }
    ASSERT_EQ(messages.size(), 1);
    // Only the beginning is compared, up to the system's reason. Passing both values to one arg
    // call fills %1 and %2 together, so a percent sign in the path cannot be taken for a
    // placeholder.
    EXPECT_TRUE(messages[0].startsWith(
        QStringLiteral(
            "Les réglages n'ont pas pu être enregistrés :\nÉcriture impossible du fichier %1 : %2")
            .arg(SettingsFilePath(), SystemMessage(EFBIG))))
        << messages[0].toStdString();
}

} // namespace
