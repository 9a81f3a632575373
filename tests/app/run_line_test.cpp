#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/run_line.h"
#include "bode/ui/multimeter_window.h"
#include "bode/ui/sweep_dialog.h"
#include "platform/ini_file.h"
#include "platform/message_loop.h"
#include "platform/own_files.h"
#include "support/program_windows.h"
#include "support/test_env.h"
#include "util/program_path.h"

namespace
{

TOptionsProgramme Options(std::optional<sim::Model> simule)
{
    TOptionsProgramme o;
    o.simule = simule;
    return o;
}

} // namespace

// A simulated run starts its line fast, whatever the user saved; a speed
// chosen in "Voie série" during the run applies to it, and the user's saved
// port and speed are still there afterwards, beside what else the run kept.
TEST(LigneDuLancement, ASimulatedRunIsFastAndLeavesTheSavedLineAsItWas)
{
    SetProgramFilePath(testenv::FreshDir("prog") + "/kovalt");
    ReglagesAvecCatalogue("[COM]\r\nNUMBER=3\r\nBaud=9600\r\n");
    {
        TFenetres f;
        TOscilloForm& form = f.OscilloForm;
        const TSimulation simulation = PrepareLigne(Options(sim::Model::OX2), form);
        EXPECT_EQ(form.VoieSerie.ComNumber(), 3);
        EXPECT_EQ(form.VoieSerie.Baud(), 57600);
        form.MontreMessage = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        form.show();
        while (form.premiereFois) WaitMessage(QDeadlineTimer(50));
        EXPECT_FALSE(form.etat.OscilloNonBranche);
        form.VoieSerie.SetBaud(38400); // "Voie série", then "OK"
        form.connexion.ConnecteOscillo();
        EXPECT_FALSE(form.etat.OscilloNonBranche);
        form.Nom1Edit->setText(QStringLiteral("Ue"));
        form.close();
    }
    const TIniFile ini(SettingsFilePath());
    EXPECT_EQ(ini.ReadInteger("COM", "NUMBER", 0), 3);
    EXPECT_EQ(ini.ReadInteger("COM", "Baud", 0), 9600);
    EXPECT_EQ(ini.ReadString("Voie1", "Nom", ""), "Ue");
    SetProgramFilePath(testenv::Home() + "/prog/kovalt");
}

// The demo sweeps at once: "Multimètre", "Balayage", then "OK" with the
// generator the run brought, the plan made short here.
TEST(LigneDuLancement, ASimulatedRunSweepsWithItsOwnGenerator)
{
    SetProgramFilePath(testenv::FreshDir("prog") + "/kovalt");
    ReglagesAvecCatalogue();
    {
        TFenetres f;
        TOscilloForm& form = f.OscilloForm;
        const TSimulation simulation = PrepareLigne(Options(sim::Model::MTX2), form);
        const auto echec = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        form.MontreMessage = echec;
        form.show();
        while (form.premiereFois) WaitMessage(QDeadlineTimer(50));
        form.MultimetreBtnClick();
        TMultimetreForm& m = *form.MultimetreForm;
        m.MontreMessage = echec;
        QTimer::singleShot(0, [&m] {
            TBalayageDlg& d = *m.BalayageDlg;
            d.EditDe->setText(QStringLiteral("1 kHz"));
            d.EditA->setText(QStringLiteral("2 kHz"));
            d.StabilisationSpin->setValue(20);
            d.OKBtn->click();
        });
        m.BalayageBtnClick();
        EXPECT_EQ(m.graphe.NbrePoints, 4); // 1 kHz to 2 kHz, ten a decade
        EXPECT_TRUE(m.Panels[4]->text().startsWith(QStringLiteral("Balayage terminé")))
            << m.Panels[4]->text().toStdString();
        EXPECT_EQ(simulation.generateur->Setting().frequencyHz, 2000);
        form.close();
    }
    SetProgramFilePath(testenv::Home() + "/prog/kovalt");
}
