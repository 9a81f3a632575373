#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace sim
{

// Misbehaviours the simulated instrument shows on demand, so the program's
// handling of a bad line can be tried on a real tty. All off by default.
struct Faults {
    bool silent = false;                // commands are received and logged, never answered
    int lateLineEndMs = 0;              // a reply's text goes at once, its line end this much later
    int replyDelayMs = 0;               // each reply, trace blocks too, starts this much later
    bool controlBytes = false;          // 0x01, 0x07, 0x1B slipped into reply texts
    bool garbage = false;               // junk follows each reply, and comes once when switched on
    bool babble = false;                // junk without end, whatever is asked, until switched off
    std::optional<std::string> lineEnd; // replaces the family's line end

    // Trace blocks
    int blockChannel = 0;                     // the block faults hit this channel only; 0: all
    bool blockSilent = false;                 // trace requests go unanswered
    std::optional<std::size_t> blockCutAfter; // only this many data bytes, then nothing more
    int blockStallMs = 0;                     // a pause this long halfway through the data
    bool blockOversized = false;              // 60010 samples, announced and sent
    bool blockIndefinite = false;             // "#0" then the data
    bool blockBadLength = false;              // length digits with non-digits, e.g. "#4 2A0"
    int blockEmpty = 0;                       // no data, length of this many digits: "#10", "#200"
    bool mtxSizeZero = false;                 // "SIZE 0" in an MTX header
};

} // namespace sim
