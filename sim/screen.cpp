#include "sim/screen.h"

#include <algorithm>
#include <cmath>

#include "sim/scientific.h"

namespace sim
{

namespace
{

constexpr double kDivisions = 10;
constexpr double kFill = 0.9; // of the half range an automatic scale uses
// A flat trace still needs a scale the program can take the logarithm of.
constexpr double kSmallestAmplitude = 1e-6;

constexpr CodeSpace kOx{128, 32, 0, 255};
constexpr CodeSpace kMtx{500000, 100000, 100000, 900000};

} // namespace

const CodeSpace& CodesOf(bool mtx)
{
    return mtx ? kMtx : kOx;
}

VerticalScale ChannelScale(const CodeSpace& codes, const Sinusoid& signal, double voltsPerDivision)
{
    const double halfRange = std::min(codes.high - codes.centre, codes.centre - codes.low);
    const double amplitude = std::max(signal.amplitude, kSmallestAmplitude);
    double perCode = voltsPerDivision / codes.perDivision;
    if (voltsPerDivision <= 0) {
        // Written with four digits in the header: rounded up, so the trace still fits.
        perCode = AsWritten(amplitude / (kFill * halfRange) * 1.001);
    }
    return {perCode, signal.mean, signal.amplitude / perCode > halfRange};
}

double SecondsPerDivision(double setting, double frequencyHz)
{
    if (setting > 0) return setting;
    if (!(frequencyHz > 0)) return 1.0; // no period to show: any time base will do
    const double least = 2.0 / (kDivisions * frequencyHz) * (1 - 1e-9);
    double decade = std::pow(10.0, std::floor(std::log10(least)));
    for (;; decade *= 10) {
        for (double step : {1.0, 2.0, 5.0}) {
            if (step * decade >= least) return AsWritten(step * decade);
        }
    }
}

double PeriodsOnScreen(double secondsPerDivision, double frequencyHz)
{
    return kDivisions * secondsPerDivision * frequencyHz;
}

} // namespace sim
