/*
 * Works out the automatic measurements from the sine on each channel, not from samples. A keyword
 * of either family becomes a measurement, and Read() first refuses what the screen could not show,
 * then computes the value. Nothing is kept between calls, so a reading depends on the arguments
 * alone.
 */
#include "sim/measurement.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace sim
{

namespace
{

// A hair under two, so that exactly two periods on screen still pass when rounding leaves the
// count slightly short.
constexpr double kLeastPeriods = 2 - 1e-9;
constexpr double kFlat = 1e-9; // volts: no edge to time

bool Timeable(const Probe& p)
{
    return p.periodsOnScreen >= kLeastPeriods && p.signal.amplitude > kFlat;
}

double Degrees(double radians)
{
    // Takes off whole turns: 270 becomes -90. A half turn can come out with either sign, as 540
    // gives -180, so the next line settles on 180.
    double d = std::remainder(radians * 180 / std::numbers::pi, 360.0);
    return d == -180 ? 180 : d;
}

} // namespace

std::optional<Measure> MeasureFromKeyword(std::string_view keyword)
{
    static constexpr std::pair<std::string_view, Measure> kKeywords[] = {
        {"FREQ", Measure::Frequency}, {"PER", Measure::Period},   {"PHAS", Measure::Phase},
        {"RTIM", Measure::RiseTime},  {"RIS", Measure::RiseTime}, {"PDUT", Measure::DutyCycle},
        {"VAVG", Measure::Mean},      {"AVER", Measure::Mean},    {"VPP", Measure::PeakToPeak},
        {"PTP", Measure::PeakToPeak}, {"AC", Measure::Rms},       {"AMPL", Measure::Amplitude},
    };
    for (const auto& [word, measure] : kKeywords) {
        // Compares letter case too; Handle() has already put the command in upper case.
        if (word == keyword) return measure;
    }
    return std::nullopt;
}

std::optional<Reading> Read(Measure measure, const Probe& channel, const Probe& reference)
{
    const Sinusoid& s = channel.signal;
    // Timings need periods and a swing but bear clipping, while voltages are the other way round:
    // a clipped trace still gives its frequency, and a flat one its mean.
    switch (measure) {
    case Measure::Frequency:
    case Measure::Period:
    case Measure::RiseTime:
    case Measure::DutyCycle:
        if (!Timeable(channel)) return std::nullopt;
        break;
    case Measure::Phase:
        if (!Timeable(channel) || !Timeable(reference)) return std::nullopt;
        break;
    default:
        if (channel.clipped) return std::nullopt;
    }
    switch (measure) {
    case Measure::Frequency:
        return Reading{s.frequencyHz, "Hz"};
    case Measure::Period:
        return Reading{1 / s.frequencyHz, "s"};
    case Measure::Phase:
        return Reading{Degrees(s.phaseRad - reference.signal.phaseRad), "\xB0"};
    // From 10 % to 90 % of the swing: mean - 0.8 a to mean + 0.8 a.
    case Measure::RiseTime:
        // At 1 kHz this is about 0.295 ms.
        return Reading{2 * std::asin(0.8) / (2 * std::numbers::pi * s.frequencyHz), "s"};
    case Measure::DutyCycle:
        return Reading{50.0, ""}; // a sine is above its mean half the time
    case Measure::Mean:
        return Reading{s.mean, "V"};
    case Measure::PeakToPeak:
        return Reading{2 * s.amplitude, "V"};
    case Measure::Rms:
        // The mean is left out: a 2 V peak reads about 1.414 V whatever its offset.
        return Reading{s.amplitude / std::numbers::sqrt2, "V"};
    case Measure::Amplitude:
        return Reading{s.amplitude, "V"};
    }
    return std::nullopt;
}

} // namespace sim
