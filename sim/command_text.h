#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sim
{

// Small readers of command texts (already in upper case).

// What follows prefix, when the command starts with it.
std::optional<std::string_view> After(std::string_view command, std::string_view prefix);

// The switch after prefix: "ON" / "1" or "OFF" / "0".
std::optional<bool> OnOffAfter(std::string_view command, std::string_view prefix);

// A single digit from 1 to channels.
std::optional<int> Channel(std::string_view digit, int channels);
// The channel digit that ends the command after prefix.
std::optional<int> ChannelAfter(std::string_view command, std::string_view prefix, int channels);
// The channel digit that is all there is between prefix and suffix.
std::optional<int> ChannelBetween(std::string_view command, std::string_view prefix,
                                  std::string_view suffix, int channels);

// Commands are read in upper case; what they carry is kept as it came.
std::string Upper(std::string_view text);
// ASCII letters only, whatever the process locale: commands are ASCII.
char UpperAscii(char c);

} // namespace sim
