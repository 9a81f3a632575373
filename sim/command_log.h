#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace sim
{

// Every command a simulated instrument received, in order, without its
// line end, so tests can check the command flow. Thread-safe: the
// instrument's thread adds, any other reads or waits.
class CommandLog
{
public:
    void Add(const std::string& command);
    std::vector<std::string> All() const;
    void Clear();
    // True once at least count commands are logged, false when timeoutMs passed first.
    bool WaitFor(std::size_t count, int timeoutMs) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable added_;
    std::vector<std::string> commands_;
};

} // namespace sim
