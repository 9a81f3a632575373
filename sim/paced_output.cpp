/*
 * Sends queued replies no faster than a serial line would, without ever sleeping: Pump() writes
 * what is due and returns when it wants to be called again, or nothing when it has no reason to
 * be. Bytes due are counted from the start of a burst, so late calls are made up for and rounding
 * errors do not add up. Whatever interrupts the flow, such as a pause or a hold, ends the burst,
 * so the idle time is not made up for afterwards.
 */
#include "sim/paced_output.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace sim
{

namespace
{

// A chunk is what the line carries in about 4 ms.
constexpr double kChunkSeconds = 0.004;
constexpr auto kRetry = std::chrono::milliseconds(5);

} // namespace

void PacedOutput::SetRate(double bytesPerSecond)
{
    // At least one byte per second, since TimeFor() divides by the rate.
    rate_ = std::max(bytesPerSecond, 1.0);
    // 11520 bytes per second make chunks of 46 bytes; a very slow line still gets chunks of one.
    chunk_ = std::max<std::size_t>(1, static_cast<std::size_t>(rate_ * kChunkSeconds));
    inBurst_ = false;
}

void PacedOutput::Append(Output output)
{
    for (Segment& s : output) queue_.push_back(std::move(s));
}

void PacedOutput::Hold(bool held)
{
    held_ = held;
    // Without this, the time spent held would count as sending time and release a flood of bytes
    // at once.
    inBurst_ = false;
}

void PacedOutput::Clear()
{
    queue_.clear();
    // The count in written_ stays, as it is a total that outlives the queue.
    sent_ = 0;
    pausing_ = false;
    inBurst_ = false;
}

std::size_t PacedOutput::BytesDue(Clock::time_point now) const
{
    const double elapsed = std::chrono::duration<double>(now - burstStart_).count();
    const auto due = static_cast<std::size_t>(std::floor(elapsed * rate_));
    return due > burstBytes_ ? due - burstBytes_ : 0;
}

PacedOutput::Clock::time_point PacedOutput::TimeFor(std::size_t bytes) const
{
    const std::chrono::duration<double> d(static_cast<double>(burstBytes_ + bytes) / rate_);
    // The cast cuts off fractions of a tick; the extra microsecond keeps Pump() from waking just
    // before the last byte is due.
    return burstStart_ + std::chrono::duration_cast<Clock::duration>(d) +
           std::chrono::microseconds(1);
}

std::optional<PacedOutput::Clock::time_point> PacedOutput::Pump(int fd, Clock::time_point now)
{
    while (!held_ && !queue_.empty()) {
        Segment& s = queue_.front();
        if (s.pauseMs > 0) {
            if (!pausing_) {
                pausing_ = true;
                // Fixed at the first call that meets the pause, so that later calls wait for the
                // same moment.
                pauseEnd_ = now + std::chrono::milliseconds(s.pauseMs);
            }
            if (now < pauseEnd_) return pauseEnd_;
            pausing_ = false;
            // Cleared in the queue itself, or the pause would start again when a later call sends
            // the rest of the segment.
            s.pauseMs = 0;
            inBurst_ = false;
        }
        // Also removes a segment without bytes, once its pause is over.
        if (sent_ == s.bytes.size()) {
            queue_.pop_front();
            sent_ = 0;
            continue;
        }
        if (!inBurst_) {
            inBurst_ = true;
            burstStart_ = now;
            burstBytes_ = 0;
        }
        const std::size_t left = s.bytes.size() - sent_;
        const std::size_t want = std::min(left, chunk_);
        const std::size_t due = BytesDue(now);
        // Waiting for a whole chunk saves a wake-up for each single byte.
        if (due < want) return TimeFor(want);
        // A late call may send more than a chunk: 10 ms into a burst at 11520 bytes per second,
        // 115 bytes are due.
        const std::size_t n = std::min(due, left);
        const ssize_t written = write(fd, s.bytes.data() + sent_, n);
        if (written < 0) {
            if (errno == EAGAIN || errno == EINTR) return now + kRetry;
            Clear(); // the line is gone: nothing will ever take these bytes
            return std::nullopt;
        }
        sent_ += static_cast<std::size_t>(written);
        written_ += static_cast<std::size_t>(written);
        burstBytes_ += static_cast<std::size_t>(written);
        if (static_cast<std::size_t>(written) < n) {
            // The program's side is full; once it reads again the line starts
            // afresh instead of catching up in one gulp.
            inBurst_ = false;
            return now + kRetry;
        }
    }
    // An idle line saves up no credit: the next reply starts a burst of its own.
    if (queue_.empty()) inBurst_ = false;
    return std::nullopt;
}

} // namespace sim
