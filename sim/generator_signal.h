#pragma once

#include <chrono>
#include <deque>
#include <mutex>

namespace sim
{

// What a simulated generator puts out: a sine of that frequency and
// peak-to-peak amplitude, or nothing while its output is off.
struct GeneratorSetting {
    double frequencyHz = 1000.0;
    double amplitudeVpp = 4.0; // the circuit's own 2 V peak
    bool outputOn = true;
};

// The generator's output over time, shared by the generator, which changes
// it, and the oscilloscope, which sees it, possibly some time later. Keeps
// the changes of the last minute. Thread-safe.
class GeneratorSignal
{
public:
    using Clock = std::chrono::steady_clock;

    void Set(const GeneratorSetting& setting, Clock::time_point when);
    // The setting in force at t.
    GeneratorSetting At(Clock::time_point t) const;
    // The generator had been set by t: its first change is older.
    bool SetBy(Clock::time_point t) const;

private:
    mutable std::mutex mutex_;
    GeneratorSetting first_; // before every change kept
    bool changesDropped_ = false;
    std::deque<std::pair<Clock::time_point, GeneratorSetting>> changes_;
};

} // namespace sim
