#pragma once

#include <string_view>

#include "sim/faults.h"
#include "sim/segment.h"
#include "sim/trace.h"

namespace sim
{

// The reply to a trace request: a header text, an IEEE 488.2 definite block
// ("#", one digit d, d length digits, the data) and the line end, with the
// block faults asked for.
// OX family: "TRAC:SCAL <s per sample>,SCAL <V per code>,OFFS <origin>;" and
// one byte per sample. MTX dialect: "SIZE <samples>" first and a second
// "SIZE" that, with "OFFS 0", puts the program's origin (393216 + SIZE2 / 2)
// on the trace's origin; three bytes per sample, big-endian, of which only
// the low 20 bits count (the top four carry the channel number).
Output TraceReply(const Trace& trace, int channel, bool mtx, std::string_view lineEnd,
                  const Faults& faults);

} // namespace sim
