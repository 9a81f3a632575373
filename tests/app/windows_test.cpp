#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cerrno>
#include <gtest/gtest.h>

#include "app/windows.h"
#include "bode/ui/multimeter_window.h"
#include "platform/com_ports.h"
#include "platform/message_loop.h"
#include "platform/own_files.h"
#include "platform/system_error.h"
#include "sim/simulator.h"
#include "support/program_windows.h"
#include "support/test_env.h"
#include "util/program_path.h"

// The seven windows of a run, made in their order with their captions.
TEST(Fenetres, AreMadeInTheirOrderWithTheirCaptions)
{
    SetComPortTable({});
    const QString dossier = testenv::FreshDir("prog");
    SetProgramFilePath(dossier + "/kovalt");
    ReglagesAvecCatalogue();
    {
        TFenetres f;
        const QWidget* attendues[] = {&f.AboutBox, &f.FormDDE,  &f.ComCfgDlg,
                                      &f.VoiesDlg, &f.VoieXDlg, &f.ConstanteDlg};
        const char* titres[] = {"A propos",
                                "Acquisition",
                                "Configuration du port RS232",
                                "Configuration d'une voie",
                                "Mesure de fréquence",
                                "Renseignements sur la page courante"};
        EXPECT_EQ(f.OscilloForm.windowTitle(), "Oscilloscope Kovalt vers Tracelia");
        qsizetype precedent = -1;
        const QObjectList enfants = f.OscilloForm.children();
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(attendues[i]->windowTitle(), QString::fromUtf8(titres[i]));
            const qsizetype rang = enfants.indexOf(const_cast<QWidget*>(attendues[i]));
            EXPECT_GT(rang, precedent) << titres[i];
            precedent = rang;
        }
        EXPECT_TRUE(f.VoiesDlg.MultimetreOK);
        EXPECT_EQ(f.VoiesDlg.ListeVoies.size(), 9u);
        EXPECT_FALSE(f.FormDDE.isVisible());
    }
    SetProgramFilePath(testenv::Home() + "/prog/kovalt");
    ClearComPortTable();
}

// "Quitter" of either window ends the program with its windows: the
// frequency-response window goes without its own closing, so the
// configuration next to the program stays as its last closing left it.
TEST(Fenetres, QuittingWritesNoFrequencyResponseConfiguration)
{
    SetComPortTable({});
    const QString dossier = testenv::FreshDir("prog");
    SetProgramFilePath(dossier + "/kovalt");
    ReglagesAvecCatalogue();
    const QString kv = ChangeExtension(ProgramFilePath(), ".KV");
    for (const bool depuisMultimetre : {false, true}) {
        SCOPED_TRACE(depuisMultimetre ? "Quitter of the Multimètre" : "Quitter of the main window");
        QFile::remove(kv);
        TFenetres f;
        f.OscilloForm.MontreMessage = [](const QString&) {};
        // As the program wires it: the main window's closing ends the run.
        QObject::connect(&f.OscilloForm, &TOscilloForm::Fermee, qApp, &QCoreApplication::quit);
        f.OscilloForm.show();
        f.OscilloForm.MultimetreBtnClick();
        ASSERT_TRUE(f.OscilloForm.MultimetreForm);
        QToolButton* quitter =
            depuisMultimetre ? f.OscilloForm.MultimetreForm->EXitBtn : f.OscilloForm.ExitBtn;
        QTimer::singleShot(0, quitter, &QToolButton::click);
        QApplication::exec();
        EXPECT_FALSE(f.OscilloForm.isVisible());
        EXPECT_FALSE(QFile::exists(kv));
    }
    SetProgramFilePath(testenv::Home() + "/prog/kovalt");
    ClearComPortTable();
}

// A settings file that cannot be read (a folder of that name, which stops
// root too) ends nothing at start-up: the catalogue is refused, naming the
// file as unreadable and why, and the settings take their built-in defaults.
TEST(Fenetres, AnUnreadableSettingsFileEndsNothing)
{
    SetComPortTable({});
    SetProgramFilePath(testenv::FreshDir("prog") + "/kovalt");
    QDir().mkpath(SettingsFilePath());
    QStringList messages;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messages << box->text();
            box->accept();
        }
    });
    {
        TFenetres f;
        EXPECT_EQ(messages, QStringList{QStringLiteral("Mode multimètre impossible : Lecture "
                                                       "impossible du fichier %1 : %2")
                                            .arg(SettingsFilePath(), SystemMessage(EISDIR))});
        EXPECT_FALSE(f.VoiesDlg.MultimetreOK);
        EXPECT_TRUE(f.VoiesDlg.ListeVoies.empty());
        EXPECT_EQ(f.OscilloForm.VoieSerie.ComNumber(), 1);
        EXPECT_EQ(f.OscilloForm.VoieSerie.Baud(), 9600);
    }
    SetProgramFilePath(testenv::Home() + "/prog/kovalt");
    ClearComPortTable();
}

// Every activation costs the window manager a round of work, so a host that
// sends FOCUS in a loop would keep it busy for minutes: the first brings the
// window forward at once, those that follow within a quarter second once
// more at its end, and nothing is left pending after.
TEST(Fenetres, AFloodOfFocusRaisesTheWindowAtOnceThenOnceMoreAtTheEndOfTheInterval)
{
    SetComPortTable({});
    SetProgramFilePath(testenv::FreshDir("prog") + "/kovalt");
    ReglagesAvecCatalogue();
    {
        TFenetres f;
        f.OscilloForm.MontreMessage = [](const QString&) {};
        f.OscilloForm.show();
        ProcessMessages();
        struct TCompteur : QObject {
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::ZOrderChange) ++n;
                return false;
            }
            int n = 0;
        } eleve;
        f.OscilloForm.installEventFilter(&eleve);
        const auto attend = [](int ms) {
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < ms) WaitMessage(QDeadlineTimer(ms - t.elapsed()));
        };

        f.FormDDE.ServeurDDEExecuteMacro({"FOCUS"});
        EXPECT_EQ(eleve.n, 1) << "a single request acts at once";
        for (int i = 0; i < 10000; ++i) f.FormDDE.ServeurDDEExecuteMacro({"FOCUS"});
        f.FormDDE.ServeurDDEExecuteMacro({"CONFIG|LOAD"});
        EXPECT_EQ(eleve.n, 1);
        attend(400);
        EXPECT_EQ(eleve.n, 2) << "the requests of the interval make one more, at its end";
        attend(300);
        EXPECT_EQ(eleve.n, 2);
        f.FormDDE.ServeurDDEExecuteMacro({"FOCUS"});
        EXPECT_EQ(eleve.n, 3) << "after a quiet interval, at once again";
        f.OscilloForm.removeEventFilter(&eleve);
    }
    SetProgramFilePath(testenv::Home() + "/prog/kovalt");
    ClearComPortTable();
}

// The instrument on COM7 is lost in the middle of a block (its adapter
// pulled out). "Acquérir" then finds COM7 missing, tries COM1 in vain and
// opens the port dialog: COM7 is what it proposes.
TEST(Fenetres, AnInstrumentLostMidBlockLeavesItsPortProposed)
{
    sim::Simulator instrument(sim::Model::OX2, 57600);
    instrument.Start();
    const QString dossier = testenv::FreshDir("prog");
    SetProgramFilePath(dossier + "/kovalt");
    ReglagesAvecCatalogue();
    {
        TFenetres f;
        TOscilloForm& form = f.OscilloForm;
        form.VoieSerie.SetPorts(TComPortTable({{1, testenv::WriteFile(dossier + "/ttyS0", {})},
                                               {7, QString::fromStdString(instrument.TtyPath())}}));
        QStringList messages;
        form.MontreMessage = [&](const QString& m) { messages << m; };
        form.VoieSerie.SetComNumber(7);
        form.VoieSerie.SetBaud(57600);
        form.connexion.ConnecteOscillo();
        ASSERT_FALSE(form.etat.OscilloNonBranche);

        QTimer guet;
        QString propose;
        QObject::connect(&guet, &QTimer::timeout, [&] {
            if (form.acquisition.Reception().NbreCourant > 0) instrument.HangUp();
            if (!f.ComCfgDlg.isVisible()) return;
            if (const QAbstractButton* choisi = f.ComCfgDlg.ComportsItems->checkedButton())
                propose = choisi->text();
            f.ComCfgDlg.CancelBtn->click();
        });
        guet.start(5);
        form.EnregistreBtnClick();
        EXPECT_TRUE(form.etat.OscilloNonBranche);
        form.EnregistreBtnClick();
        EXPECT_EQ(propose, "COM7");
        EXPECT_EQ(form.VoieSerie.ComNumber(), 7);
    }
    SetProgramFilePath(testenv::Home() + "/prog/kovalt");
}
