#pragma once

#include <QByteArray>

#include "app/windows.h"
#include "platform/com_ports.h"
#include "platform/own_files.h"
#include "sim/simulator.h"
#include "support/test_env.h"

// The settings beside the program: the test's own sections, then the
// shipped measurement catalogue, so the program's windows are made without
// the box that says the "Multimètre" has none.
inline void ReglagesAvecCatalogue(const QByteArray& sections = {})
{
    testenv::WriteFile(SettingsFilePath(),
                       sections + testenv::ReadFile(KOVALT_SOURCE "/app/kovalt.ini"));
}

// One whole "Acquérir" of the main window on a simulated instrument, gone
// afterwards with the port closed and no port left: the window then holds
// a real acquisition.
inline void AcquisitionReelle(TOscilloForm& form, sim::Model modele = sim::Model::OX2)
{
    sim::Simulator instrument(modele, 460800);
    instrument.Start();
    SetComPortTable({{1, QString::fromStdString(instrument.TtyPath())}});
    form.VoieSerie.SetComNumber(1);
    form.VoieSerie.SetBaud(460800);
    form.connexion.ConnecteOscillo();
    form.EnregistreBtnClick();
    form.VoieSerie.SetOpen(false);
    SetComPortTable({});
}
