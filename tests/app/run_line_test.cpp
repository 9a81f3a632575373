#include <QLineEdit>
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/run_line.h"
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
