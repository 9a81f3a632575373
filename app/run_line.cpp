#include "app/run_line.h"

#include <cstdio>

#include "app/main_window.h"
#include "sim/demo.h"

std::unique_ptr<sim::Simulator> PrepareLigne(const TOptionsProgramme& options, TOscilloForm& form)
{
    TApdComPort& port = form.VoieSerie;
    form.GardeVitesseEnregistree = options.simule || options.vitesse;
    form.GardePortEnregistre = options.simule.has_value();
    if (options.simule || options.vitesse) port.SetBaud(options.vitesse.value_or(sim::kDemoBaud));
    if (!options.simule) return nullptr;
    // The simulated instrument answers on a pty that stands for the
    // configured port, at whatever speed the program sets on it: the program
    // cannot tell.
    auto instrument = sim::DemoInstrument(*options.simule);
    port.SetPorts(
        TComPortTable({{port.ComNumber(), QString::fromStdString(instrument->TtyPath())}}));
    std::printf("Oscilloscope simulé %s sur %s (COM%d) à %d bit/s, identification : %s\n",
                std::string(sim::ModelName(*options.simule)).c_str(), instrument->TtyPath().c_str(),
                port.ComNumber(), int(port.Baud()), instrument->Identity().c_str());
    std::fflush(stdout);
    return instrument;
}
