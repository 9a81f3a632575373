/*
 * Computes the steady-state sine of a channel with phasors: the generator is a real amplitude, the
 * filter's complex gain turns it into the output, and modulus and argument give amplitude and
 * phase. The offset travels apart, as the mean.
 */
#include "sim/circuit.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace sim
{

namespace
{

// The filter's response at the generator frequency: 1 / (1 + j w R C).
std::complex<double> FilterGain(const Circuit& c)
{
    // With the default circuit wrc is about 0.628, so the gain is about 0.847 and the output lags
    // by about 0.56 rad.
    const double wrc = 2 * std::numbers::pi * c.frequencyHz * c.resistanceOhm * c.capacitanceF;
    return 1.0 / std::complex<double>(1.0, wrc);
}

Sinusoid FromPhasor(double mean, std::complex<double> phasor, double frequencyHz)
{
    return {mean, std::abs(phasor), std::arg(phasor), frequencyHz};
}

} // namespace

double Sinusoid::At(double t) const
{
    return mean + amplitude * std::sin(2 * std::numbers::pi * frequencyHz * t + phaseRad);
}

Sinusoid ChannelSignal(const Circuit& c, int channel)
{
    const std::complex<double> input(c.amplitudeV, 0.0);
    const std::complex<double> output = input * FilterGain(c);
    switch (channel) {
    case 1:
        return FromPhasor(c.offsetV, input, c.frequencyHz);
    case 2:
        return FromPhasor(c.offsetV, output, c.frequencyHz);
    case 3:
        // In steady state no direct current flows through the capacitor, so R carries no mean
        // voltage.
        return FromPhasor(0.0, input - output, c.frequencyHz);
    default:
        return FromPhasor(-c.offsetV, -output, c.frequencyHz);
    }
}

} // namespace sim
