// The OX family's own commands.
#include "sim/command_text.h"
#include "sim/instrument.h"

namespace sim
{

Instrument::Reply Instrument::Ox(std::string_view c, const Faults& faults)
{
    InstrumentState& s = state_;
    if (c == "MODE?") return Line(s.analogue ? "AN" : "NUM", faults);
    if (c == "MODE AN" || c == "MODE NUM") {
        s.analogue = c == "MODE AN";
        return Output{};
    }
    if (c == "ACQ:MODE?") return Line(s.acquisitionMode, faults);
    if (auto mode = After(c, "ACQ:MODE "); mode && !mode->empty()) {
        s.acquisitionMode = *mode;
        return Output{};
    }
    if (c == "INIT:CONT?") return OnOffLine(s.continuousRun, faults);
    if (auto on = OnOffAfter(c, "INIT:CONT ")) {
        s.continuousRun = *on;
        // Running continuously ends the single-shot mode the survey left.
        if (*on && s.acquisitionMode == "SING") s.acquisitionMode = "REFR";
        return Output{};
    }
    if (c == "DISP:MODE?") return Line(s.displayMode, faults);
    if (auto n = ChannelBetween(c, "INP", ":VERN?", 2)) {
        return OnOffLine(s.uncalibrated[*n - 1], faults);
    }
    if (auto on = OnOffAfter(c, "SYST:KLOCK ")) {
        s.keyboardLocked = *on;
        return Output{};
    }
    // S1 is the first trace shown, which is CH2 when CH2 is shown alone.
    if (auto n = ChannelAfter(c, "TRAC? S", ChannelCount(model_))) {
        return Trace(*n == 1 && s.displayMode == "CH2" ? 2 : *n, faults);
    }
    return std::nullopt;
}

} // namespace sim
