/*
 * Builds the reply to a trace request as segments: header and block start, then the data whole or
 * in two halves, then the line end. The header and the length describe the full record, so a fault
 * that cuts the data leaves the program waiting for bytes that were announced.
 */
#include "sim/trace_reply.h"

#include <string>

#include "sim/reply_framing.h"
#include "sim/scientific.h"

namespace sim
{

namespace
{

// The origin the program takes for an MTX header whose OFFS is 0.
constexpr std::int32_t kMtxDefaultOrigin = 393216;

std::string Header(const Trace& trace, bool mtx, const Faults& faults)
{
    const std::string scales =
        "SCAL " + Scientific(trace.secondsPerSample) + ",SCAL " + Scientific(trace.voltsPerCode);
    if (!mtx) return "TRAC:" + scales + ",OFFS " + std::to_string(trace.originCode) + ";";
    const std::size_t size = faults.mtxSizeZero ? 0 : trace.codes.size();
    // For an origin of 500000 this writes 2 * (500000 - 393216) = 213568; the program halves it
    // and adds 393216 to get 500000 back.
    return "TRAC:SIZE " + std::to_string(size) + "," + scales + ",OFFS 0,SIZE " +
           std::to_string(2 * (trace.originCode - kMtxDefaultOrigin)) + ";";
}

std::string Data(const Trace& trace, int channel, bool mtx)
{
    std::string data;
    data.reserve(trace.codes.size() * (mtx ? 3 : 1));
    for (std::int32_t code : trace.codes) {
        if (!mtx) {
            data += static_cast<char>(code);
            continue;
        }
        // The code must fit in 20 bits or it would run into the channel number. Channel 2 with
        // code 500000 (0x7A120) gives 0x27A120, sent as 27 A1 20.
        const auto word =
            static_cast<std::uint32_t>(channel) << 20 | static_cast<std::uint32_t>(code);
        for (int shift : {16, 8, 0}) data += static_cast<char>(word >> shift & 0xFF);
    }
    return data;
}

std::string BlockStart(std::size_t length, const Faults& faults)
{
    if (faults.blockIndefinite) return "#0";
    // A count of 3 gives "#3000": three length digits, all zero.
    if (faults.blockEmpty > 0)
        return "#" + std::to_string(faults.blockEmpty) +
               std::string(std::size_t(faults.blockEmpty), '0');
    std::string digits = std::to_string(length);
    if (faults.blockBadLength) {
        // As if padded with a blank and hit by noise: 2500 becomes " 2A0".
        digits = " " + digits.substr(0, digits.size() - 1);
        // Lengths of one or two digits leave no room for the noise and get only the blank.
        if (digits.size() > 2) digits[digits.size() / 2] = 'A';
    }
    return "#" + std::to_string(digits.size()) + digits;
}

} // namespace

Output TraceReply(const Trace& trace, int channel, bool mtx, std::string_view lineEnd,
                  const Faults& faults)
{
    std::string data = faults.blockEmpty > 0 ? std::string() : Data(trace, channel, mtx);
    Output reply{{0, Header(trace, mtx, faults) + BlockStart(data.size(), faults)}};
    // A cut at or past the end of the data changes nothing, and the line end is still sent.
    const bool cut = faults.blockCutAfter && *faults.blockCutAfter < data.size();
    if (cut) data.resize(*faults.blockCutAfter);
    if (faults.blockStallMs > 0) {
        // The first half goes out at once and the second after the stall, so the silence falls
        // inside the block.
        const std::size_t half = data.size() / 2;
        reply.push_back({0, data.substr(0, half)});
        reply.push_back({faults.blockStallMs, data.substr(half)});
    } else {
        reply.push_back({0, std::move(data)});
    }
    // A cut reply just stops; a line end here would be read as block data.
    if (!cut) reply.push_back(LineEndSegment(lineEnd, faults));
    return reply;
}

} // namespace sim
