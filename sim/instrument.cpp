/*
 * Answers one command at a time. Handle() brings the circuit's input up to date for the given
 * moment, then tries the commands both dialects share and after them those of the model's own
 * dialect. A handler returns nothing for a command it does not know, and an empty output for one
 * it obeyed without a reply. Traces are computed from the circuit's signals when asked for, so
 * they follow the state and the generator as they stand at that command.
 */
#include "sim/instrument.h"

#include <algorithm>
#include <cmath>

#include "sim/command_text.h"
#include "sim/reply_framing.h"
#include "sim/scientific.h"
#include "sim/trace_reply.h"

namespace sim
{

namespace
{

constexpr std::size_t kOxRecord = 2500;
constexpr std::size_t kOversizedRecord = 60010;

std::string Catalogue(int channels)
{
    // Two channels give "INT1,INT2".
    std::string list;
    for (int n = 1; n <= channels; ++n) list += (n > 1 ? ",INT" : "INT") + std::to_string(n);
    return list;
}

// The faults a trace request of channel meets: the block faults only on
// the channel they are meant for.
Faults BlockFaults(const Faults& faults, int channel)
{
    // A blockChannel of 0 means every channel. With blockChannel 1, a request for channel 2 keeps
    // only the three line faults copied below.
    if (faults.blockChannel == 0 || faults.blockChannel == channel) return faults;
    Faults line;
    line.lateLineEndMs = faults.lateLineEndMs;
    line.controlBytes = faults.controlBytes;
    line.lineEnd = faults.lineEnd;
    return line;
}

} // namespace

Instrument::Instrument(Model model) : model_(model)
{
    state_.traceCatalogue = Catalogue(ChannelCount(model));
    if (model == Model::OX6) state_.recordLength = 2499;
}

std::string Instrument::Identity() const
{
    return std::string(ModelIdentity(model_));
}

Output Instrument::Handle(std::string_view command, const Faults& faults, Clock::time_point now)
{
    const std::string c = Upper(command);
    // Settled before any reply is made, because StepSweep() reads the flag later in the same
    // command: a frequency reading must not move the sweep while the generator drives.
    generatorDrives_ = generator_ && (!generatorOnceSet_ || generator_->SetBy(now - generatorLag_));
    if (generatorDrives_)
        FollowGenerator(now);
    else
        FollowSweep(now);
    Reply reply = Common(c, faults, now);
    // The test is for a missing reply, not an empty one: a command that Common() obeyed silently
    // is not offered to the dialect.
    if (!reply) reply = SpeaksMtx(model_) ? Mtx(c, faults, now) : Ox(c, faults);
    return reply ? *reply : Output{};
}

Instrument::Reply Instrument::Common(std::string_view c, const Faults& faults,
                                     Clock::time_point now)
{
    if (c == "*IDN?") return Line(Identity(), faults);
    if (c == "*OPC?") return OperationComplete(faults, now);
    if (c == "INIT") {
        StartAcquisition(now);
        return Output{};
    }
    if (auto n = ChannelBetween(c, "VOLT", ":RANG:OFFS?", ChannelCount(model_))) {
        // The reply is the negated centre: a trace centred on 1.5 V answers -1.5 V.
        return Quantity(-Scale(*n).centreVolts, "V", faults);
    }
    return Measurement(c, faults);
}

void Instrument::StartAcquisition(Clock::time_point now)
{
    // A second start replaces the end of the first, so the waits do not add up.
    acquisitionEnd_ = now + std::chrono::milliseconds(state_.acquisitionMs);
}

Output Instrument::Line(std::string_view text, const Faults& faults) const
{
    return LineReply(text, ReplyLineEnd(LineEnd(model_), faults), faults);
}

Output Instrument::OnOffLine(bool on, const Faults& faults) const
{
    return Line(on ? "ON" : "OFF", faults);
}

Output Instrument::Quantity(double value, std::string_view unit, const Faults& faults) const
{
    // A reading without a unit, such as the duty cycle, gets no trailing space.
    const std::string gap = SpeaksMtx(model_) && !unit.empty() ? " " : "";
    return Line(Scientific(value) + gap + std::string(unit), faults);
}

Output Instrument::OperationComplete(const Faults& faults, Clock::time_point now) const
{
    Output reply = Line("1", faults);
    if (now < acquisitionEnd_) {
        const std::chrono::duration<double, std::milli> left = acquisitionEnd_ - now;
        // Rounded up so that the reply cannot leave before the acquisition ends: 0.2 ms left makes
        // a pause of 1 ms. The pause goes before the first segment, so the whole line waits.
        reply.front().pauseMs = static_cast<int>(std::ceil(left.count()));
    }
    return reply;
}

VerticalScale Instrument::Scale(int channel) const
{
    return ChannelScale(CodesOf(SpeaksMtx(model_)), ChannelSignal(circuit_, channel),
                        state_.voltsPerDivision[channel - 1]);
}

Output Instrument::Trace(int channel, const Faults& allFaults) const
{
    // Filtered before the first use, so that blockSilent mutes only the channel it is meant for.
    const Faults faults = BlockFaults(allFaults, channel);
    if (faults.blockSilent) return {};
    const bool mtx = SpeaksMtx(model_);
    // SetState() accepts any record length, so it is brought into range here; the OX family
    // ignores it.
    const auto record =
        mtx ? static_cast<std::size_t>(std::clamp(state_.recordLength, 1, 60000)) : kOxRecord;
    // The record spans the screen's ten divisions.
    const double perDivision = std::max<double>(1.0, std::round(static_cast<double>(record) / 10));
    // With 4999 samples, 499.9 rounds to 500 points per division, so 1 ms per division gives a
    // step of 2 microseconds.
    const double dt = AsWritten(
        SecondsPerDivision(state_.secondsPerDivision, circuit_.frequencyHz) / perDivision);
    // An oversized record keeps the step worked out for the normal one, so it runs on past the
    // tenth division.
    const sim::Trace trace =
        SampleTrace(ChannelSignal(circuit_, channel), CodesOf(mtx), Scale(channel), dt,
                    faults.blockOversized ? kOversizedRecord : record);
    return TraceReply(trace, channel, mtx, ReplyLineEnd(LineEnd(model_), faults), faults);
}

} // namespace sim
