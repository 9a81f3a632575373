/*
 * Builds simulators that are already started and hands them to the caller, who owns them.
 */
#include "sim/demo.h"

namespace sim
{

std::unique_ptr<Simulator> DemoInstrument(Model model)
{
    auto instrument = std::make_unique<Simulator>(model, 0);
    // Set before Start, so the sweep is in place from the first frequency reading.
    instrument->SetSweep(OneTwoFiveSweep(100, 10000));
    instrument->Start();
    return instrument;
}

std::unique_ptr<GeneratorSimulator> DemoGenerator(Simulator& instrument, GeneratorFamily family)
{
    auto generator = std::make_unique<GeneratorSimulator>(family, kDemoGeneratorBaud);
    generator->Start();
    instrument.ConnectGenerator(generator->Signal(), 0, true);
    return generator;
}

} // namespace sim
