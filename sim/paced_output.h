#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>

#include "sim/segment.h"

namespace sim
{

// Sends what the instrument queued at the line's byte rate, in chunks a few
// milliseconds apart, as a UART would, so the program's gauges and time-outs
// see a real line. Holds while the program has sent XOFF. Belongs to the
// simulator's thread; not thread-safe.
class PacedOutput
{
public:
    using Clock = std::chrono::steady_clock;

    void SetRate(double bytesPerSecond);
    void Append(Output output);
    void Hold(bool held);
    void Clear();
    bool Empty() const { return queue_.empty(); }

    // Writes to fd what the line lets through by now. Returns when to come
    // back, or nothing while there is nothing to send (or the line is held).
    std::optional<Clock::time_point> Pump(int fd, Clock::time_point now);
    // Every byte handed to the line so far.
    std::size_t Written() const { return written_; }

private:
    std::size_t BytesDue(Clock::time_point now) const;
    Clock::time_point TimeFor(std::size_t bytes) const;

    std::deque<Segment> queue_;
    std::size_t sent_ = 0; // bytes of the front segment already written
    bool pausing_ = false;
    Clock::time_point pauseEnd_;
    // A burst is a stretch of back-to-back bytes; its pacing starts afresh
    // after the line was idle, paused or held.
    bool inBurst_ = false;
    Clock::time_point burstStart_;
    std::size_t burstBytes_ = 0;
    double rate_ = 960.0;
    std::size_t chunk_ = 3;
    bool held_ = false;
    std::size_t written_ = 0;
};

} // namespace sim
