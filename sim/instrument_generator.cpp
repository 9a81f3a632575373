// The circuit's input when a simulated generator drives it.
#include <algorithm>

#include "sim/instrument.h"

namespace sim
{

void Instrument::SetGenerator(std::shared_ptr<const GeneratorSignal> signal, int lagMs,
                              bool onceSet)
{
    generator_ = std::move(signal);
    // A negative lag would ask for the generator's future, so it counts as none.
    generatorLag_ = std::chrono::milliseconds(std::max(lagMs, 0));
    generatorOnceSet_ = onceSet;
}

void Instrument::FollowGenerator(Clock::time_point now)
{
    // Needs generator_ to be set, which Handle() checks before calling.
    const GeneratorSetting seen = generator_->At(now - generatorLag_);
    circuit_.frequencyHz = seen.frequencyHz;
    // Half of peak-to-peak: 4 Vpp drives the circuit with 2 V.
    circuit_.amplitudeV = seen.outputOn ? seen.amplitudeVpp / 2 : 0.0;
}

} // namespace sim
