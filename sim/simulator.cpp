#include "sim/simulator.h"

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

#include "sim/command_splitter.h"
#include "sim/paced_output.h"
#include "sim/pty_pair.h"
#include "sim/reply_framing.h"

namespace sim
{

namespace
{

using Clock = std::chrono::steady_clock;

// Waits for the line or the wake-up pipe until next, to the microsecond: a
// wait in whole milliseconds would end each reply up to a millisecond later
// than the line's byte rate does.
void WaitUntil(std::array<pollfd, 2>& fds, std::optional<Clock::time_point> next,
               Clock::time_point now)
{
    timespec pause{};
    if (next && *next > now) {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(*next - now).count();
        pause.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
        pause.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    }
    ppoll(fds.data(), fds.size(), next ? &pause : nullptr, nullptr);
}

} // namespace

Simulator::Simulator(Model model, int baud) : instrument_(model), baud_(baud) {}

Simulator::~Simulator()
{
    Stop();
}

void Simulator::Start()
{
    if (thread_.joinable()) return;
    auto pty = std::make_unique<PtyPair>();
    std::array<int, 2> wake{};
    if (pipe2(wake.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    std::lock_guard lock(mutex_);
    pty_ = std::move(pty);
    ttyPath_ = pty_->SlavePath();
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    stopping_ = false;
    thread_ = std::thread([this] { Run(); });
}

void Simulator::Stop()
{
    HangUp();
    std::lock_guard lock(mutex_);
    pty_.reset();
}

void Simulator::HangUp()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        Wake();
    }
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    if (pty_) pty_->HangUp();
    if (wakeRead_ >= 0) close(wakeRead_);
    if (wakeWrite_ >= 0) close(wakeWrite_);
    wakeRead_ = wakeWrite_ = -1;
}

std::string Simulator::TtyPath() const
{
    std::lock_guard lock(mutex_);
    return ttyPath_;
}

std::string Simulator::Identity() const
{
    std::lock_guard lock(mutex_);
    return instrument_.Identity();
}

std::size_t Simulator::BytesSent() const
{
    return bytesSent_;
}

void Simulator::SetBaud(int baud)
{
    {
        std::lock_guard lock(mutex_);
        baud_ = baud;
        Wake();
    }
}

void Simulator::SetFaults(const Faults& faults)
{
    {
        std::lock_guard lock(mutex_);
        // A first burst right away, so even the first query finds junk to drain.
        if (faults.garbage && !faults_.garbage) pending_.push_back(Garbage());
        faults_ = faults;
        Wake();
    }
}

InstrumentState Simulator::GetState() const
{
    std::lock_guard lock(mutex_);
    return instrument_.State();
}

void Simulator::SetState(const InstrumentState& state)
{
    std::lock_guard lock(mutex_);
    instrument_.SetState(state);
}

Circuit Simulator::GetCircuit() const
{
    std::lock_guard lock(mutex_);
    return instrument_.GetCircuit();
}

void Simulator::SetCircuit(const Circuit& circuit)
{
    std::lock_guard lock(mutex_);
    instrument_.SetCircuit(circuit);
}

void Simulator::SetSweep(const Sweep& sweep)
{
    std::lock_guard lock(mutex_);
    instrument_.SetSweep(sweep, Clock::now());
}

std::vector<std::string> Simulator::Commands() const
{
    std::lock_guard lock(mutex_);
    return commands_;
}

void Simulator::ClearCommands()
{
    std::lock_guard lock(mutex_);
    commands_.clear();
}

bool Simulator::WaitForCommands(std::size_t count, int timeoutMs) const
{
    std::unique_lock lock(mutex_);
    return commandLogged_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return commands_.size() >= count; });
}

// Called with the lock held, so the pipe cannot close meanwhile.
void Simulator::Wake() const
{
    if (wakeWrite_ < 0) return;
    const char b = 0;
    // A full pipe already holds a wake-up: nothing is lost when this fails.
    [[maybe_unused]] ssize_t n = write(wakeWrite_, &b, 1);
}

void Simulator::Run()
{
    // A UART does not round its bytes' times: without this the kernel may
    // end each of the line's waits up to 50 us late.
    prctl(PR_SET_TIMERSLACK, 1UL);
    const int master = pty_->Master();
    PacedOutput out;
    CommandSplitter splitter;
    int pacedBaud = 0;
    bool babble = false;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            const int baud = baud_ > 0 ? baud_ : pty_->LineSpeed();
            if (baud != pacedBaud) {
                pacedBaud = baud;
                out.SetRate(pacedBaud / 10.0);
            }
            out.Append(std::move(pending_));
            pending_.clear();
            babble = faults_.babble;
            if (babble && out.Empty()) out.Append({Garbage()});
        }
        const Clock::time_point now = Clock::now();
        std::array<pollfd, 2> fds{{{wakeRead_, POLLIN, 0}, {master, POLLIN, 0}}};
        std::optional<Clock::time_point> next = out.Pump(master, now);
        // Babbling, the line is never idle: come back for the next burst.
        if (babble && !next) next = now;
        WaitUntil(fds, next, now);
        bytesSent_ = out.Written();
        if (fds[0].revents & POLLIN) {
            std::array<char, 64> drain{};
            while (read(wakeRead_, drain.data(), drain.size()) > 0) {
            }
        }
        if (fds[1].revents & POLLIN) {
            std::array<char, 4096> buf{};
            const ssize_t n = read(master, buf.data(), buf.size());
            if (n > 0) Serve(splitter.Feed({buf.data(), static_cast<std::size_t>(n)}), out);
        } else if (fds[1].revents & (POLLHUP | POLLERR)) {
            // Should not happen while the pair holds its own slave end; keep
            // from spinning if it does.
            poll(fds.data(), 1, 20);
        }
    }
}

void Simulator::Serve(const std::vector<Input>& inputs, PacedOutput& out)
{
    for (const Input& in : inputs) {
        switch (in.kind) {
        case Input::Kind::Xoff:
            out.Hold(true);
            break;
        case Input::Kind::Xon:
            out.Hold(false);
            break;
        case Input::Kind::Command:
            out.Append(Answer(in.command));
            break;
        }
    }
}

Output Simulator::Answer(const std::string& command)
{
    Output reply;
    {
        std::lock_guard lock(mutex_);
        commands_.push_back(command);
        reply = instrument_.Handle(command, faults_, Clock::now());
        if (faults_.silent) reply.clear();
        if (!reply.empty() && faults_.garbage) reply.push_back(Garbage());
        if (!reply.empty()) reply.front().pauseMs += faults_.replyDelayMs;
    }
    commandLogged_.notify_all();
    return reply;
}

} // namespace sim
