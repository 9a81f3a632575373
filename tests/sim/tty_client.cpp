/*
 * Opens the simulator's tty in raw mode and exchanges bytes with it under time limits. The public
 * reads share ReadWhile and differ only in when they stop: on a count, an ending, a predicate,
 * silence or the deadline. A timeout is not an error; the caller gets what came so far. ReadWhile
 * also refills the arrival times, which therefore describe the latest read only.
 */
#include "tty_client.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

TtyClient::TtyClient(const std::string& path)
{
    fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) throw std::runtime_error("cannot open " + path);
    termios t{};
    tcgetattr(fd_, &t);
    // Without raw mode the terminal layer could echo, translate line ends, or swallow 0x11 and
    // 0x13 as flow control.
    cfmakeraw(&t);
    tcsetattr(fd_, TCSANOW, &t);
}

TtyClient::~TtyClient()
{
    close(fd_);
}

void TtyClient::Send(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = write(fd_, bytes.data(), bytes.size());
        if (n < 0) throw std::runtime_error("write to the tty failed");
        // write may take only part of the bytes, so the rest goes round again.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

template <typename Done> std::string TtyClient::ReadWhile(Done done, int timeoutMs, int quietMs)
{
    std::string got;
    arrivalMs_.clear();
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::milliseconds(timeoutMs);
    while (!done(got)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        // The quiet time is cut to what is left before the deadline: with 50 ms of quiet and 20 ms
        // left, it waits 20.
        const int wait = quietMs > 0 ? std::min<int>(quietMs, static_cast<int>(left.count()))
                                     : static_cast<int>(left.count());
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, wait) <= 0 || !(p.revents & POLLIN)) break;
        char buf[4096];
        const ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
        const double at = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // One time per byte keeps this vector as long as the text; bytes from the same read share
        // their time.
        arrivalMs_.insert(arrivalMs_.end(), static_cast<std::size_t>(n), at);
    }
    return got;
}

std::string TtyClient::Read(std::size_t count, int timeoutMs)
{
    return ReadWhile([count](const std::string& got) { return got.size() >= count; }, timeoutMs);
}

std::string TtyClient::ReadUntil(std::string_view end, int timeoutMs)
{
    // Tested against everything received so far, after each chunk, so an ending with more bytes
    // behind it does not stop the read.
    return ReadWhile([end](const std::string& got) { return std::string_view(got).ends_with(end); },
                     timeoutMs);
}

std::string TtyClient::ReadUntil(const std::function<bool(const std::string&)>& done, int timeoutMs)
{
    return ReadWhile(done, timeoutMs);
}

std::string TtyClient::ReadFor(int ms)
{
    return ReadWhile([](const std::string&) { return false; }, ms);
}

std::string TtyClient::ReadUntilQuiet(int quietMs, int timeoutMs)
{
    return ReadWhile([](const std::string&) { return false; }, timeoutMs, quietMs);
}

bool TtyClient::SeesHangUp(int timeoutMs)
{
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    if (p.revents & POLLHUP) return true;
    char b;
    // A waiting byte is consumed here and means the line is still up.
    const ssize_t n = read(fd_, &b, 1);
    return n == 0 || (n < 0 && errno == EIO);
}
