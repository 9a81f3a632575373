/*
 * Splits a trace reply into header, announced length, data and tail, then reads numbers and
 * samples from those pieces. The parser accepts partial input and returns what it found, so the
 * completeness check can run it again on a growing buffer. Header numbers pass from HeaderField to
 * WireNumber.
 */
#include "block_reply.h"

#include <charconv>
#include <cstdlib>
#include <limits>

BlockReply ParseBlockReply(const std::string& bytes)
{
    BlockReply r;
    const std::size_t hash = bytes.find('#');
    // Without a "#", hash is npos and the whole input becomes the header.
    r.header = bytes.substr(0, hash);
    if (hash == std::string::npos || hash + 1 >= bytes.size()) return r;
    r.lengthDigitCount = bytes[hash + 1];
    const std::size_t d = static_cast<std::size_t>(r.lengthDigitCount - '0');
    r.lengthDigits = bytes.substr(hash + 2, d);
    const std::size_t start = hash + 2 + r.lengthDigits.size();
    const std::size_t length =
        d == 0 ? std::string::npos : std::strtoul(r.lengthDigits.c_str(), nullptr, 10);
    // substr clips to what has arrived, so a short block gives short data. For "#3005abcde\r",
    // start is 5 and length 5: data is "abcde" and the tail "\r".
    r.data = bytes.substr(start, length);
    if (start + r.data.size() < bytes.size()) r.tail = bytes.substr(start + r.data.size());
    return r;
}

bool IsCompleteBlockReply(const std::string& bytes, std::string_view lineEnd)
{
    const BlockReply r = ParseBlockReply(bytes);
    const auto d = static_cast<std::size_t>(r.lengthDigitCount - '0');
    // "#0" is never complete, as it has no length to reach. Without a "#", the count 0 minus '0'
    // wraps to a huge d that no digit string matches. The tail is compared by length only.
    return d > 0 && r.lengthDigits.size() == d &&
           r.data.size() == std::strtoul(r.lengthDigits.c_str(), nullptr, 10) &&
           r.tail.size() >= lineEnd.size();
}

std::string HeaderField(const std::string& header, std::string_view title, int num)
{
    std::string rest = header;
    for (int i = 0; i < num; ++i) {
        const std::size_t at = rest.find(title);
        if (at == std::string::npos) return {};
        // Erasing through the title lets the next pass find the following one: in "SIZE 0;SIZE 7",
        // num 2 yields "7".
        rest.erase(0, at + title.size());
    }
    const std::size_t blank = rest.find(' ');
    if (blank == std::string::npos) return {};
    rest.erase(0, blank + 1);
    const std::size_t end = rest.find_first_not_of("+-.0123456789Ee");
    return rest.substr(0, end);
}

double HeaderNumber(const std::string& header, std::string_view title, int num)
{
    return WireNumber(HeaderField(header, title, num));
}

double WireNumber(std::string_view text, std::size_t* used)
{
    // from_chars rejects a leading plus, so it is skipped here but still counted in used: "+1.5 V"
    // gives 1.5 and 4.
    const std::size_t plus = text.starts_with('+') ? 1 : 0;
    double value = std::numeric_limits<double>::quiet_NaN();
    const auto [end, error] = std::from_chars(text.data() + plus, text.data() + text.size(), value);
    if (used) *used = error == std::errc() ? static_cast<std::size_t>(end - text.data()) : 0;
    return error == std::errc() ? value : std::numeric_limits<double>::quiet_NaN();
}

std::vector<std::int32_t> Samples(const std::string& data, bool mtx)
{
    std::vector<std::int32_t> samples;
    const auto byte = [&data](std::size_t i) { return static_cast<std::uint8_t>(data[i]); };
    if (!mtx) {
        for (std::size_t i = 0; i < data.size(); ++i) samples.push_back(byte(i));
        return samples;
    }
    // One or two bytes left over at the end are dropped.
    for (std::size_t i = 0; i + 2 < data.size(); i += 3) {
        // Bytes 1F 00 05 make 0x1F0005, masked to 0xF0005, or 983045; the result is never
        // negative.
        const std::uint32_t word = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        samples.push_back(static_cast<std::int32_t>(word & 0xFFFFF));
    }
    return samples;
}
