#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sim
{

// What the program's bytes mean to the instrument.
struct Input {
    enum class Kind { Command, Xoff, Xon };
    Kind kind;
    std::string command; // without its line end, for Kind::Command
};

// Cuts the bytes from the program into commands. A command ends at CR, LF or
// CR LF; empty lines are skipped. XOFF (0x13) and XON (0x11) are flow control
// wherever they come and never part of a command. Keeps the unfinished
// command between calls.
class CommandSplitter
{
public:
    std::vector<Input> Feed(std::string_view bytes);

private:
    std::string line_;
};

} // namespace sim
