/*
 * Converts numbers to the instrument's four-digit text and back, with charconv so that no locale
 * changes the decimal point.
 */
#include "sim/scientific.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace sim
{

std::string Scientific(double value)
{
    if (value == 0) value = 0; // no "-0.000E+00"
    std::array<char, 32> buf{};
    const auto end =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific, 3)
            .ptr;
    std::string text(buf.data(), end);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

double AsWritten(double value)
{
    // Going through the text gives exactly the rounded value the program works with: 1.23456
    // becomes "1.235E+00", then 1.235.
    const std::string text = Scientific(value);
    double read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read;
}

} // namespace sim
