/*
 * Lists the frequencies of a sweep, in rising order, on a 1-2-5 or an evenly spaced logarithmic
 * grid. Bounds that are not positive or are reversed give an empty sweep.
 */
#include "sim/sweep.h"

#include <cmath>

namespace sim
{

namespace
{

constexpr double kSlack = 1e-9; // so that bounds computed in floating point stay in

} // namespace

Sweep OneTwoFiveSweep(double fromHz, double toHz)
{
    Sweep sweep;
    // Written as negations so that NaN is turned away too.
    if (!(fromHz > 0) || !(toHz >= fromHz)) return sweep;
    // Starts at the decade at or below fromHz: 30 to 300 tries 10, 20, 50 and so on, and keeps 50,
    // 100, 200.
    for (double decade = std::pow(10.0, std::floor(std::log10(fromHz)));
         decade <= toHz * (1 + kSlack); decade *= 10) {
        for (double step : {1.0, 2.0, 5.0}) {
            const double f = step * decade;
            if (f >= fromHz * (1 - kSlack) && f <= toHz * (1 + kSlack)) {
                sweep.frequenciesHz.push_back(f);
            }
        }
    }
    return sweep;
}

Sweep LogarithmicSweep(double fromHz, double toHz, int stepsPerDecade)
{
    Sweep sweep;
    if (!(fromHz > 0) || !(toHz >= fromHz) || stepsPerDecade < 1) return sweep;
    const double decades = std::log10(toHz / fromHz);
    // 100 to 1000 at 10 per decade gives 10 steps, hence 11 points.
    const auto steps = static_cast<int>(std::floor(decades * stepsPerDecade + kSlack));
    for (int i = 0; i <= steps; ++i) {
        sweep.frequenciesHz.push_back(fromHz * std::pow(10.0, double(i) / stepsPerDecade));
    }
    return sweep;
}

} // namespace sim
