/*
 * Turns a sinusoid into converter codes, one per sample, placed around the centre code by the
 * vertical scale.
 */
#include "sim/trace.h"

#include <algorithm>
#include <cmath>

namespace sim
{

Trace SampleTrace(const Sinusoid& signal, const CodeSpace& codes, const VerticalScale& scale,
                  double secondsPerSample, std::size_t count)
{
    Trace trace{secondsPerSample, scale.voltsPerCode, codes.centre, {}};
    trace.codes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double v = signal.At(static_cast<double>(i) * secondsPerSample);
        const double code =
            codes.centre + std::nearbyint((v - scale.centreVolts) / scale.voltsPerCode);
        // Clamped while still a double, before the narrowing cast: with centre 128, 200 codes
        // above it makes 328, stored as 255.
        trace.codes.push_back(
            static_cast<std::int32_t>(std::clamp<double>(code, codes.low, codes.high)));
    }
    return trace;
}

} // namespace sim
