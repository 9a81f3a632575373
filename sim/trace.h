#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/circuit.h"
#include "sim/screen.h"

namespace sim
{

// One channel's record: the codes the converter gave and what they stand for.
struct Trace {
    double secondsPerSample = 0;
    double voltsPerCode = 0;
    std::int32_t originCode = 0; // the code of 0 V once the vertical offset is undone
    std::vector<std::int32_t> codes;
};

// count samples of the signal from t = 0, clipped to the codes the converter gives.
Trace SampleTrace(const Sinusoid& signal, const CodeSpace& codes, const VerticalScale& scale,
                  double secondsPerSample, std::size_t count);

} // namespace sim
