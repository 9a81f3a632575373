#pragma once

#include <optional>
#include <string_view>

#include "sim/circuit.h"

namespace sim
{

// The automatic measurements of the instrument.
enum class Measure {
    Frequency,
    Period,
    Phase,
    RiseTime,
    DutyCycle,
    Mean,
    PeakToPeak,
    Rms,
    Amplitude
};

// Either family's keyword: FREQ, PER, PHAS, RTIM or RIS, PDUT, VAVG or AVER,
// VPP or PTP, AC, AMPL.
std::optional<Measure> MeasureFromKeyword(std::string_view keyword);

// A reading and its unit ("Hz", "s", "V", the degree sign 0xB0, or none for
// the duty cycle in percent).
struct Reading {
    double value;
    std::string_view unit;
};

// What the instrument sees of a channel.
struct Probe {
    Sinusoid signal;
    bool clipped = false;
    double periodsOnScreen = 0;
};

// The reading of a measurement on a channel, or nothing where a real
// instrument shows "--": timings with fewer than two periods on screen or on
// a flat trace, voltages of a clipped trace. The phase is the channel's
// relative to the reference's, in degrees within (-180, 180].
std::optional<Reading> Read(Measure measure, const Probe& channel, const Probe& reference);

} // namespace sim
