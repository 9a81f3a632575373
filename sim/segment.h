#pragma once

#include <string>
#include <vector>

namespace sim
{

// One piece of what the instrument sends: a pause, then bytes.
struct Segment {
    int pauseMs = 0;
    std::string bytes;
};

using Output = std::vector<Segment>;

} // namespace sim
