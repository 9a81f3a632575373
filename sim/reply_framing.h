#pragma once

#include <string_view>

#include "sim/faults.h"
#include "sim/segment.h"

namespace sim
{

// The line end of a reply: the family's, or the one a fault imposes.
std::string_view ReplyLineEnd(std::string_view familyLineEnd, const Faults& faults);

// A reply line's end, held back when the late-line-end fault is on.
Segment LineEndSegment(std::string_view lineEnd, const Faults& faults);

// A reply line as it goes on the line, with the text faults applied.
Output LineReply(std::string_view text, std::string_view lineEnd, const Faults& faults);

// Line noise that follows a reply. It holds no "1" (the program's
// operation-complete wait would take it for its answer), no "#" (a block
// reader would take it for a block) and no XON/XOFF.
Segment Garbage();

} // namespace sim
