// Automatic measurements and the generator sweep behind them.
#include "sim/command_text.h"
#include "sim/instrument.h"

namespace sim
{

// Splits "MEAS:PHAS? INT2,INT1" at the "? " into keyword and inputs. An unknown keyword or input
// returns nothing, so that Handle() goes on to the dialect's own commands, while a known
// measurement that cannot be read still answers "--".
Instrument::Reply Instrument::Measurement(std::string_view c, const Faults& faults)
{
    const auto query = After(c, "MEAS:");
    const std::size_t mark = query ? query->find("? ") : std::string_view::npos;
    if (mark == std::string_view::npos) return std::nullopt;
    const auto measure = MeasureFromKeyword(query->substr(0, mark));
    if (!measure) return std::nullopt;
    const auto inputs = MeasuredInputs(query->substr(mark + 2), *measure == Measure::Phase);
    if (!inputs) return std::nullopt;
    // Stepped before the reading, which thus shows the new frequency; the measurements after it
    // stay there until the next frequency query. Coming after the checks, a malformed request uses
    // up no step.
    if (*measure == Measure::Frequency) StepSweep();
    const auto reading = Read(*measure, Probing(inputs->channel), Probing(inputs->reference));
    if (!reading) return Line("--", faults);
    return Quantity(reading->value, reading->unit, faults);
}

// OX "(@n)": input n, its phase against CH1. MTX "INTn", and for the phase
// "INTn,INTm": input n against the reference input m, so INT2,INT1 gives
// the output's phase against the input, as (@2) does on the OX family.
std::optional<Instrument::Inputs> Instrument::MeasuredInputs(std::string_view args,
                                                             bool phase) const
{
    const int channels = ChannelCount(model_);
    if (!SpeaksMtx(model_)) {
        const auto n = ChannelBetween(args, "(@", ")", channels);
        // The reference is filled in for any measurement, but Read() looks at it only for the
        // phase.
        return n ? std::optional<Inputs>({*n, 1}) : std::nullopt;
    }
    const std::size_t comma = args.find(',');
    if (comma == std::string_view::npos) {
        const auto n = ChannelAfter(args, "INT", channels);
        return n ? std::optional<Inputs>({*n, 1}) : std::nullopt;
    }
    // A pair of inputs is accepted for the phase alone.
    if (!phase) return std::nullopt;
    const auto n = ChannelAfter(args.substr(0, comma), "INT", channels);
    const auto m = ChannelAfter(args.substr(comma + 1), "INT", channels);
    return n && m ? std::optional<Inputs>({*n, *m}) : std::nullopt;
}

Probe Instrument::Probing(int channel) const
{
    const double f = circuit_.frequencyHz;
    // Uses the same time base as Trace(), so a timing is judged on the screen the program would
    // fetch.
    return {ChannelSignal(circuit_, channel), Scale(channel).clipped,
            PeriodsOnScreen(SecondsPerDivision(state_.secondsPerDivision, f), f)};
}

void Instrument::SetSweep(const Sweep& sweep, Clock::time_point now)
{
    sweep_ = sweep;
    // The first frequency reading takes step 0, the frequency set below, so the sweep's start is
    // not skipped.
    sweepNext_ = 0;
    sweepStart_ = now;
    if (!sweep_.frequenciesHz.empty()) circuit_.frequencyHz = sweep_.frequenciesHz.front();
}

void Instrument::FollowSweep(Clock::time_point now)
{
    // A positive stepEveryMs runs the sweep by the clock; otherwise StepSweep() moves it with each
    // frequency reading. The two tests keep the modes apart.
    if (sweep_.frequenciesHz.empty() || sweep_.stepEveryMs <= 0) return;
    // Counted from the sweep's start, so the times between commands do not matter: with three
    // frequencies and 500 ms steps, 1700 ms is step 3, the first frequency again.
    const auto steps = (now - sweepStart_) / std::chrono::milliseconds(sweep_.stepEveryMs);
    circuit_.frequencyHz =
        sweep_.frequenciesHz[static_cast<std::size_t>(steps) % sweep_.frequenciesHz.size()];
}

void Instrument::StepSweep()
{
    if (generatorDrives_ || sweep_.frequenciesHz.empty() || sweep_.stepEveryMs > 0) return;
    circuit_.frequencyHz = sweep_.frequenciesHz[sweepNext_];
    sweepNext_ = (sweepNext_ + 1) % sweep_.frequenciesHz.size();
}

} // namespace sim
