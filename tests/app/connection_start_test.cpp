/*
 * Runs the main window against a simulated instrument and checks the first connection, its
 * failures and what depends on it. The fixture starts the simulator and maps COM1 to its terminal;
 * Montre then shows the form, whose first activation makes the connection. Faults or a busy port
 * must therefore be set up before Montre. Afterwards the tests read the window's texts, the
 * recorded messages and the log of commands the instrument received.
 */
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/windows.h"
#include "bode/ui/multimeter_window.h"
#include "platform/com_ports.h"
#include "platform/message_loop.h"
#include "platform/own_files.h"
#include "sim/simulator.h"
#include "support/program_windows.h"
#include "support/test_env.h"
#include "util/program_path.h"

namespace
{

// The main window of a fresh run with a simulated instrument on COM1.
struct Demarrage : ::testing::Test {
    explicit Demarrage() : instrument(sim::Model::MTX4, 57600)
    {
        // A new directory as the program's own place, so that settings left by another test are
        // not read. The destructor puts the common path back, since it is shared by the whole
        // process.
        SetProgramFilePath(testenv::FreshDir("prog") + "/kovalt");
        ReglagesAvecCatalogue();
        instrument.Start();
        ports = TComPortTable({{1, QString::fromStdString(instrument.TtyPath())}});
    }
    ~Demarrage() override { SetProgramFilePath(testenv::Home() + "/prog/kovalt"); }
    void Montre(TOscilloForm& form)
    {
        // The ports come before show(), because the first activation already opens the line.
        form.VoieSerie.SetPorts(ports);
        // Messages are recorded instead of shown: a modal box would wait for a click. The lambda
        // uses the fixture, which outlives the windows because the tests create these as locals.
        form.MontreMessage = [this](const QString& t) { messages << t; };
        // show() does not wait for the connection. The loop handles events, in waits of up to 50
        // ms, until the form clears premiereFois.
        form.show();
        while (form.premiereFois) WaitMessage(QDeadlineTimer(50));
    }
    sim::Simulator instrument;
    TComPortTable ports;
    QStringList messages;
};

} // namespace

TEST_F(Demarrage, TheFirstActivationConnectsOnceAndNamesTheModel)
{
    TFenetres f;
    TOscilloForm& form = f.OscilloForm;
    Montre(form);
    EXPECT_EQ(form.windowTitle(), "MTX3354 vers Tracelia");
    EXPECT_FALSE(form.AnalogLabel->isVisibleTo(&form));
    EXPECT_TRUE(form.GroupBox4->isVisibleTo(&form));
    EXPECT_TRUE(messages.isEmpty());
    // A second showing must not connect again: the log still holds a single "*IDN?".
    form.hide();
    form.show();
    QApplication::processEvents();
    const auto log = instrument.Commands();
    EXPECT_EQ(std::count(log.begin(), log.end(), "*IDN?"), 1);
}

TEST_F(Demarrage, ASilentInstrumentIsReportedWithTheInformationBox)
{
    // Set before the window is shown, so the very first identification already gets no answer.
    sim::Faults muet;
    muet.silent = true;
    instrument.SetFaults(muet);
    TFenetres f;
    TOscilloForm& form = f.OscilloForm;
    Montre(form);
    EXPECT_EQ(form.AnalogLabel->text(), "Oscilloscope non détecté sur COM1");
    EXPECT_TRUE(form.AnalogLabel->isVisibleTo(&form));
    EXPECT_FALSE(form.EnregistreBtn->isVisibleTo(&form));
    EXPECT_EQ(messages,
              QStringList{"Vérifier la voie série et cliquer sur le bouton \"Voie série\""});
    EXPECT_EQ(form.windowTitle(), "Oscilloscope Kovalt vers Tracelia");
}

TEST_F(Demarrage, APortHeldElsewhereIsSaidToBeBusyInTheStatusLineAndTheBox)
{
    // Stays open to the end of the test, so the form finds the port taken at its first attempt.
    TApdComPort autre; // another program on the instrument's port
    autre.SetPorts(ports);
    autre.SetOpen(true);
    TFenetres f;
    TOscilloForm& form = f.OscilloForm;
    Montre(form);
    EXPECT_EQ(form.AnalogLabel->text(), "Problème voie série sur COM1");
    const QString remede = form.connexion.DernierRemede();
    EXPECT_TRUE(remede.contains("occupé par un autre programme")) << remede.toStdString();
    EXPECT_EQ(form.PanelAide->text(), remede);
    // The box holds the usual advice, an empty line, then the same remedy as the status line.
    EXPECT_EQ(messages, QStringList{"Vérifier la voie série et cliquer sur le bouton \"Voie "
                                    "série\"\n\n" +
                                    remede});
}

TEST_F(Demarrage, SettingsChangedDuringARunAreInForceAtTheNextStart)
{
    {
        // The inner block destroys the first set of windows before the second is built, as two
        // runs of the program would. Both use the directory set by the fixture, so the second run
        // finds what the first one saved.
        TFenetres f;
        TOscilloForm& form = f.OscilloForm;
        form.VoieSerie.SetBaud(38400);
        form.reglages.HandShake = hNone;
        form.reglages.withCLS = true;
        // Windows-1252 has no "Δ", so this also checks that a name outside that character set
        // survives the saving.
        form.Nom2Edit->setText(QStringLiteral("Δt"));
        form.close();
    }
    TFenetres f;
    TOscilloForm& suivante = f.OscilloForm;
    EXPECT_EQ(suivante.VoieSerie.Baud(), 38400);
    EXPECT_EQ(suivante.reglages.HandShake, hNone);
    EXPECT_TRUE(suivante.reglages.withCLS);
    EXPECT_EQ(suivante.Nom2Edit->text(), QStringLiteral("Δt"));
}

// Tracelia asks for data while the first connection attempt still waits for
// a slow instrument: the request waits for the attempt, then acquires once.
TEST_F(Demarrage, AHostRequestDuringTheFirstConnectionWaitsForIt)
{
    sim::Faults lent;
    // The delay of 1500 ms leaves the first attempt still waiting when the timer below fires at
    // 300 ms.
    lent.lateLineEndMs = 1500;
    instrument.SetFaults(lent);
    TFenetres f;
    TOscilloForm& form = f.OscilloForm;
    int envois = 0;
    // Counts only acquisitions made for the host: pourHote adds 1 when true and 0 when false.
    QObject::connect(&form.acquisition, &TAcquisition::AcquisitionTerminee,
                     [&](bool pourHote, bool) { envois += pourHote; });
    f.FormDDE.MontreMessage = [](QMessageBox::Icon, const QString&, const QString&) {};
    // Fires from the event handling inside Montre. After the request the instrument gets its
    // normal speed back, so the rest of the test is not slowed down.
    QTimer::singleShot(300, [&] {
        f.FormDDE.ServeurDDEExecuteMacro({"GETDATA"});
        instrument.SetFaults({});
    });
    Montre(form);
    // The acquisition may end after Montre has returned, so events are handled for up to one
    // minute more.
    const QDeadlineTimer fin(60000);
    while (envois == 0 && !fin.hasExpired()) WaitMessage(QDeadlineTimer(50));
    EXPECT_EQ(envois, 1);
    const auto log = instrument.Commands();
    // One identification and one trace read: the request neither started a second connection nor
    // was served twice.
    EXPECT_EQ(std::count(log.begin(), log.end(), "*IDN?"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "TRAC? INT4"), 1);
    EXPECT_EQ(form.windowTitle(), "MTX3354 vers Tracelia");
    EXPECT_TRUE(form.acquisition.AcqFaite());
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_FALSE(form.AnalogLabel->isVisibleTo(&form));
}

// The main window passes the line's changes on to the frequency-response
// window: no recording there while "Acquérir" holds the line.
TEST_F(Demarrage, TheMultimeterCannotRecordDuringAnAcquisition)
{
    TFenetres f;
    TOscilloForm& form = f.OscilloForm;
    Montre(form);
    form.MultimetreBtnClick();
    ASSERT_TRUE(form.MultimetreForm);
    const QToolButton* enregistre = form.MultimetreForm->EnregistreBtn;
    EXPECT_TRUE(enregistre->isEnabled());
    // Starts as true, so the check below also fails if the timer never fires during the
    // acquisition.
    bool pendant = true;
    QTimer::singleShot(300, [&] { pendant = enregistre->isEnabled(); });
    // Returns once the acquisition is over, handling events meanwhile; that is how the timer can
    // look at the button halfway. Afterwards the button must be enabled again.
    form.EnregistreBtnClick();
    EXPECT_FALSE(pendant);
    EXPECT_TRUE(enregistre->isEnabled());
    EXPECT_TRUE(form.acquisition.AcqFaite());
}
