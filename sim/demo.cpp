#include "sim/demo.h"

namespace sim
{

std::unique_ptr<Simulator> DemoInstrument(Model model)
{
    auto instrument = std::make_unique<Simulator>(model, 0);
    instrument->SetSweep(OneTwoFiveSweep(100, 10000));
    instrument->Start();
    return instrument;
}

} // namespace sim
