#pragma once

#include <vector>

namespace sim
{

// The generator frequencies a frequency-response run goes through. The
// generator takes the next one at each frequency reading (so each point the
// program records gets its own), or every stepEveryMs when that is set (for
// continuous update). After the last it starts again from the first.
// No frequencies: no sweep, the circuit's frequency stays.
struct Sweep {
    std::vector<double> frequenciesHz;
    int stepEveryMs = 0;
};

// 1, 2, 5 times the powers of ten from fromHz to toHz, both included when on the sequence.
Sweep OneTwoFiveSweep(double fromHz, double toHz);
// stepsPerDecade frequencies evenly spaced on a log scale per decade, from fromHz to toHz.
Sweep LogarithmicSweep(double fromHz, double toHz, int stepsPerDecade);

} // namespace sim
