/*
 * Keeps a timed history of generator settings under a mutex, so a reader can ask which one was in
 * force at a past moment.
 */
#include "sim/generator_signal.h"

namespace sim
{

namespace
{

constexpr auto kKept = std::chrono::minutes(1);

} // namespace

void GeneratorSignal::Set(const GeneratorSetting& setting, Clock::time_point when)
{
    std::lock_guard lock(mutex_);
    changes_.emplace_back(when, setting);
    // The newest change older than the window stays, since it is in force at the window's start.
    // With changes at 0, 50 and 100 s, one at 120 s drops only the first.
    while (changes_.size() > 1 && changes_[1].first < when - kKept) {
        first_ = changes_.front().second;
        changes_.pop_front();
        changesDropped_ = true;
    }
}

GeneratorSetting GeneratorSignal::At(Clock::time_point t) const
{
    std::lock_guard lock(mutex_);
    GeneratorSetting inForce = first_;
    for (const auto& [when, setting] : changes_) {
        // Stopping here relies on changes being added in time order.
        if (when > t) break;
        inForce = setting;
    }
    return inForce;
}

bool GeneratorSignal::SetBy(Clock::time_point t) const
{
    std::lock_guard lock(mutex_);
    // A dropped change was older than those kept, so it counts as set.
    return changesDropped_ || (!changes_.empty() && changes_.front().first <= t);
}

} // namespace sim
