#include "sim/command_splitter.h"

namespace sim
{

namespace
{

constexpr char kXon = 0x11;
constexpr char kXoff = 0x13;
// A program that never ends its line must not make the instrument grow without end.
constexpr std::size_t kLongestCommand = 4096;

} // namespace

std::vector<Input> CommandSplitter::Feed(std::string_view bytes)
{
    std::vector<Input> inputs;
    for (char b : bytes) {
        if (b == kXoff) {
            inputs.push_back({Input::Kind::Xoff, {}});
        } else if (b == kXon) {
            inputs.push_back({Input::Kind::Xon, {}});
        } else if (b == '\r' || b == '\n') {
            if (!line_.empty()) inputs.push_back({Input::Kind::Command, std::move(line_)});
            line_.clear();
        } else if (line_.size() < kLongestCommand) {
            line_ += b;
        }
    }
    return inputs;
}

} // namespace sim
