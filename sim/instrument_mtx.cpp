// The MTX dialect's own commands (MTX instruments and the OX6).
#include <charconv>

#include "sim/command_text.h"
#include "sim/instrument.h"

namespace sim
{

namespace
{

constexpr int kLongestRecord = 60000;

// The whole text must be the number: "12x", " 12", an empty text and a value too large for an int
// all give nothing.
std::optional<int> Integer(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

Instrument::Reply Instrument::Mtx(std::string_view c, const Faults& faults, Clock::time_point now)
{
    InstrumentState& s = state_;
    if (c == "TRAC:CAT?") return Line(s.traceCatalogue, faults);
    if (c == "TRIG:RUN:STAT?") return OnOffLine(s.triggerRunning, faults);
    if (auto on = OnOffAfter(c, "TRIG:RUN:STAT ")) {
        s.triggerRunning = *on;
        return Output{};
    }
    if (c == "INIT:NAME") {
        // Sets the same end as "INIT", so "*OPC?" waits for this acquisition too.
        StartAcquisition(now);
        return Output{};
    }
    if (auto on = OnOffAfter(c, "INIT:CONT:NAME ")) {
        s.continuousRun = *on;
        return Output{};
    }
    if (c == "DISP:TRAC:FORM?") return Line(s.traceForm, faults);
    if (auto limits = After(c, "TRAC:LIM ")) {
        // The command counts as known whatever its limits are: bad ones leave the record length as
        // it was, without a reply.
        SetRecordLength(*limits);
        return Output{};
    }
    if (auto n = ChannelAfter(c, "TRAC? INT", ChannelCount(model_))) {
        return Trace(*n, faults);
    }
    return std::nullopt;
}

// "first,last,step": the record keeps every step-th point of first..last.
void Instrument::SetRecordLength(std::string_view limits)
{
    const auto comma1 = limits.find(',');
    // Without a first comma the search starts at npos and finds nothing, so the test of comma2
    // covers both; npos + 1 would wrap round to 0.
    const auto comma2 = limits.find(',', comma1 == limits.npos ? comma1 : comma1 + 1);
    if (comma2 == limits.npos) return;
    const auto first = Integer(limits.substr(0, comma1));
    const auto last = Integer(limits.substr(comma1 + 1, comma2 - comma1 - 1));
    const auto step = Integer(limits.substr(comma2 + 1));
    // A positive step also keeps the division below from dividing by zero.
    if (!first || !last || !step || *step <= 0 || *last <= *first) return;
    // The last point is not counted: "0,4999,1" and "0,49999,10" both give 4999. A step wider than
    // the range gives 0, which is refused below.
    const int length = (*last - *first) / *step;
    if (length >= 1 && length <= kLongestRecord) state_.recordLength = length;
}

} // namespace sim
