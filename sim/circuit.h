#pragma once

namespace sim
{

// What the probes are on: a sine generator driving an RC low-pass filter.
// CH1 is the generator (the filter's input), CH2 the filter's output, CH3
// the voltage across R (CH1 - CH2), CH4 the output inverted.
struct Circuit {
    double frequencyHz = 1000.0;
    double amplitudeV = 2.0; // peak
    double offsetV = 0.0;
    double resistanceOhm = 1000.0;
    double capacitanceF = 100e-9;
};

// mean + amplitude * sin(2 pi f t + phase), in steady state.
struct Sinusoid {
    double mean = 0;
    double amplitude = 0;
    double phaseRad = 0;
    double frequencyHz = 0;

    double At(double t) const;
};

// The signal on channel 1 to 4.
Sinusoid ChannelSignal(const Circuit& circuit, int channel);

} // namespace sim
