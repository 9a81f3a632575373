/*
 * Builds the pieces replies are made of, as pause-and-bytes segments, and bends them as the faults
 * ask.
 */
#include "sim/reply_framing.h"

#include <string>

namespace sim
{

std::string_view ReplyLineEnd(std::string_view familyLineEnd, const Faults& faults)
{
    return faults.lineEnd ? std::string_view(*faults.lineEnd) : familyLineEnd;
}

Segment LineEndSegment(std::string_view lineEnd, const Faults& faults)
{
    return {faults.lateLineEndMs, std::string(lineEnd)};
}

Output LineReply(std::string_view text, std::string_view lineEnd, const Faults& faults)
{
    std::string line;
    if (faults.controlBytes) {
        // "VOLT" becomes 01 "VO" 07 "LT" 1B.
        const std::size_t middle = text.size() / 2;
        line.append("\x01").append(text.substr(0, middle)).append("\x07");
        line.append(text.substr(middle)).append("\x1B");
    } else {
        line = text;
    }
    Segment end = LineEndSegment(lineEnd, faults);
    // Only a late end needs its own segment, whose pause runs after the text.
    if (end.pauseMs == 0) return {{0, line + end.bytes}};
    return {{0, line}, end};
}

Segment Garbage()
{
    using namespace std::string_literals;
    // The s suffix keeps the length; a plain C string would end at the leading zero byte.
    return {0, "\x00\x7F\xFF~!?\r\n\x1B[*\xA0\x02\x05\xFE%&\r\x10@^\x80\n\x04$"s};
}

} // namespace sim
