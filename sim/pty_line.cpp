#include "sim/pty_line.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <unistd.h>

#include "sim/pty_pair.h"

namespace sim
{

PtyLine::PtyLine() = default;

PtyLine::~PtyLine()
{
    Stop();
}

void PtyLine::Start(std::function<void()> serve)
{
    if (thread_.joinable()) return;
    auto pty = std::make_unique<PtyPair>();
    std::array<int, 2> wake{};
    if (pipe2(wake.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    std::lock_guard lock(mutex_);
    pty_ = std::move(pty);
    path_ = pty_->SlavePath();
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    stopping_ = false;
    thread_ = std::thread([serve = std::move(serve)] {
        // A UART does not round its bytes' times: without this the kernel
        // may end each of the line's waits up to 50 us late.
        prctl(PR_SET_TIMERSLACK, 1UL);
        serve();
    });
}

void PtyLine::Stop()
{
    HangUp();
    std::lock_guard lock(mutex_);
    pty_.reset();
}

void PtyLine::HangUp()
{
    stopping_ = true;
    Wake();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    if (pty_) pty_->HangUp();
    if (wakeRead_ >= 0) close(wakeRead_);
    if (wakeWrite_ >= 0) close(wakeWrite_);
    wakeRead_ = wakeWrite_ = -1;
}

void PtyLine::Wake() const
{
    // Under the lock, so the pipe cannot close meanwhile.
    std::lock_guard lock(mutex_);
    if (wakeWrite_ < 0) return;
    const char b = 0;
    // A full pipe already holds a wake-up: nothing is lost when this fails.
    [[maybe_unused]] ssize_t n = write(wakeWrite_, &b, 1);
}

std::string PtyLine::Path() const
{
    std::lock_guard lock(mutex_);
    return path_;
}

int PtyLine::LineSpeed() const
{
    std::lock_guard lock(mutex_);
    return pty_ ? pty_->LineSpeed() : 9600;
}

std::string PtyLine::Turn(PacedOutput& out, bool busy)
{
    using Clock = PacedOutput::Clock;
    // The thread runs between Start and the join of HangUp: the descriptors stay.
    const int master = pty_->Master();
    const Clock::time_point now = Clock::now();
    std::array<pollfd, 2> fds{{{wakeRead_, POLLIN, 0}, {master, POLLIN, 0}}};
    std::optional<Clock::time_point> next = out.Pump(master, now);
    if (busy && !next) next = now;
    timespec pause{};
    if (next && *next > now) {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(*next - now).count();
        pause.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
        pause.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    }
    ppoll(fds.data(), fds.size(), next ? &pause : nullptr, nullptr);
    if (fds[0].revents & POLLIN) {
        std::array<char, 64> drain{};
        while (read(wakeRead_, drain.data(), drain.size()) > 0) {
        }
    }
    if (fds[1].revents & POLLIN) {
        std::array<char, 4096> buf{};
        const ssize_t n = read(master, buf.data(), buf.size());
        if (n > 0) return {buf.data(), static_cast<std::size_t>(n)};
    } else if (fds[1].revents & (POLLHUP | POLLERR)) {
        // Should not happen while the pair holds its own slave end; keep
        // from spinning if it does.
        poll(fds.data(), 1, 20);
    }
    return {};
}

} // namespace sim
