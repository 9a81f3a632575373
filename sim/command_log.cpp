/*
 * Keeps the commands in a vector under one mutex, and each addition wakes the threads waiting for
 * a count.
 */
#include "sim/command_log.h"

#include <chrono>

namespace sim
{

void CommandLog::Add(const std::string& command)
{
    {
        std::lock_guard lock(mutex_);
        commands_.push_back(command);
    }
    // Notified once the lock is released, so a woken thread does not find the mutex still held
    // here.
    added_.notify_all();
}

std::vector<std::string> CommandLog::All() const
{
    std::lock_guard lock(mutex_);
    return commands_;
}

void CommandLog::Clear()
{
    std::lock_guard lock(mutex_);
    commands_.clear();
}

bool CommandLog::WaitFor(std::size_t count, int timeoutMs) const
{
    std::unique_lock lock(mutex_);
    return added_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [&] { return commands_.size() >= count; });
}

} // namespace sim
