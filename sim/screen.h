#pragma once

#include <cstdint>

#include "sim/circuit.h"

namespace sim
{

// How a family codes samples: the code of the screen's middle, codes per
// division, and the codes the converter can give.
struct CodeSpace {
    std::int32_t centre;
    std::int32_t perDivision;
    std::int32_t low;
    std::int32_t high;
};

// OX: one byte, 0..255 around 128. MTX: 20 bits, drawn by the program with a
// full scale of 1 000 000, so kept around 500 000.
const CodeSpace& CodesOf(bool mtx);

// Where a channel's trace sits: the instrument's vertical offset keeps it
// centred on the screen, which the program undoes with "VOLT<n>:RANG:OFFS?".
struct VerticalScale {
    double voltsPerCode = 0;
    double centreVolts = 0;
    bool clipped = false; // the signal goes beyond the codes the converter gives
};

// voltsPerDivision 0 fits the trace to most of the code range.
VerticalScale ChannelScale(const CodeSpace& codes, const Sinusoid& signal, double voltsPerDivision);

// The time base: the setting, or when 0 the 1-2-5 value that shows 2 to 5 periods.
double SecondsPerDivision(double setting, double frequencyHz);
double PeriodsOnScreen(double secondsPerDivision, double frequencyHz);

} // namespace sim
