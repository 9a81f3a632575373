#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "sim/paced_output.h"

namespace sim
{

class PtyPair;

// A simulated instrument's end of a pseudo-terminal and the thread that
// serves it: the pty pair, a wake-up pipe that lets other threads tell the
// thread to look again, and the thread itself. What the instrument says
// and answers is its owner's; this is only the line. Every public function
// may be called from any thread.
class PtyLine
{
public:
    PtyLine();
    ~PtyLine(); // Stop
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    // Opens a pty (a new one, with a new path, after HangUp) and runs serve
    // in a new thread until it returns, which it does once Stopping() is
    // true. Throws std::runtime_error when no pty can be had. Nothing while
    // running.
    void Start(std::function<void()> serve);
    // Ends the thread, then closes the instrument's end: the program's port
    // sees a hang-up.
    void HangUp();
    // HangUp, and the pty's number is given back.
    void Stop();

    bool Stopping() const { return stopping_; }
    // The thread's current or next Turn ends at once.
    void Wake() const;
    std::string Path() const; // empty before Start
    // The speed the program set on its end, in bits per second.
    int LineSpeed() const;

    // One turn of the thread: hands the line what is due by now, then
    // sleeps until the program sends bytes, Wake is called or the next byte
    // is due, to the microsecond (a wait in whole milliseconds would end
    // each reply up to a millisecond later than the line's byte rate does).
    // busy: the line is never idle, so the turn comes back at once.
    // Returns what the program sent. For the thread only.
    std::string Turn(PacedOutput& out, bool busy);

private:
    mutable std::mutex mutex_; // the descriptors and the path
    std::unique_ptr<PtyPair> pty_;
    std::string path_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace sim
