/*
 * Applies the speed and simulation options of the command line to the window's serial port. For a
 * simulation it starts the instrument, then the generator made from it, and points the port at the
 * instrument's pty. The caller receives ownership of both.
 */
#include "app/run_line.h"

#include <cstdio>

#include "app/main_window.h"
#include "sim/demo.h"

TSimulation PrepareLigne(const TOptionsProgramme& options, TOscilloForm& form)
{
    TApdComPort& port = form.VoieSerie;
    form.GardeVitesseEnregistree = options.simule || options.vitesse;
    form.GardePortEnregistre = options.simule.has_value();
    // --simulate alone runs at kDemoBaud, with --baud 9600 at 9600; with neither option the stored
    // speed stays.
    if (options.simule || options.vitesse) port.SetBaud(options.vitesse.value_or(sim::kDemoBaud));
    if (!options.simule) return {};
    // The simulated instrument answers on a pty that stands for the
    // configured port, at whatever speed the program sets on it: the program
    // cannot tell.
    TSimulation s;
    s.instrument = sim::DemoInstrument(*options.simule);
    s.generateur = sim::DemoGenerator(*s.instrument);
    port.SetPorts(
        TComPortTable({{port.ComNumber(), QString::fromStdString(s.instrument->TtyPath())}}));
    TReglagesGenerateur g;
    g.famille = static_cast<TNomFamilleGen>(sim::kDemoGeneratorFamily);
    g.port = QString::fromStdString(s.generateur->TtyPath());
    g.vitesse = sim::kDemoGeneratorBaud;
    form.GenerateurDuLancement = g;
    std::printf(
        "Oscilloscope simulé %s sur %s (COM%d) à %d bit/s, identification : %s\n"
        "Générateur simulé %s sur %s à %d bit/s, identification : %s\n",
        std::string(sim::ModelName(*options.simule)).c_str(), s.instrument->TtyPath().c_str(),
        port.ComNumber(), int(port.Baud()), s.instrument->Identity().c_str(),
        std::string(sim::GeneratorFamilyName(sim::kDemoGeneratorFamily)).c_str(),
        s.generateur->TtyPath().c_str(), sim::kDemoGeneratorBaud, s.generateur->Identity().c_str());
    // Without the flush, output sent to a pipe could sit in the buffer while the program runs.
    std::fflush(stdout);
    return s;
}
