/*
 * Takes command texts apart by prefix and suffix. The channel and switch readers build on After,
 * and an empty optional means "not this command", so callers can try one form after another.
 */
#include "sim/command_text.h"

#include <algorithm>

namespace sim
{

std::optional<std::string_view> After(std::string_view command, std::string_view prefix)
{
    if (!command.starts_with(prefix)) return std::nullopt;
    return command.substr(prefix.size());
}

// The word must match whole: "ON" gives true, while "ONE" gives nullopt, just as a missing prefix
// does.
std::optional<bool> OnOffAfter(std::string_view command, std::string_view prefix)
{
    const auto word = After(command, prefix);
    if (!word) return std::nullopt;
    if (*word == "ON" || *word == "1") return true;
    if (*word == "OFF" || *word == "0") return false;
    return std::nullopt;
}

std::optional<int> Channel(std::string_view digit, int channels)
{
    // With 4 channels "4" passes and "5" or "12" does not. The comparison with one character holds
    // for up to 9 channels.
    if (digit.size() != 1 || digit[0] < '1' || digit[0] > '0' + channels) return std::nullopt;
    return digit[0] - '0';
}

std::optional<int> ChannelAfter(std::string_view command, std::string_view prefix, int channels)
{
    const auto digit = After(command, prefix);
    return digit ? Channel(*digit, channels) : std::nullopt;
}

std::optional<int> ChannelBetween(std::string_view command, std::string_view prefix,
                                  std::string_view suffix, int channels)
{
    // The suffix is sought in what is left after the prefix, so the two can never overlap.
    const auto rest = After(command, prefix);
    if (!rest || !rest->ends_with(suffix)) return std::nullopt;
    return Channel(rest->substr(0, rest->size() - suffix.size()), channels);
}

char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Upper(std::string_view text)
{
    std::string u(text);
    std::transform(u.begin(), u.end(), u.begin(), UpperAscii);
    return u;
}

} // namespace sim
