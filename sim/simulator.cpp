/*
 * Runs the instrument behind the line: a thread loops over Turn, splits what arrives into commands
 * and flow control, and queues the answers for paced sending. Other threads reach the instrument,
 * faults, baud rate and pending output under mutex_, which the loop takes at the top of each pass
 * and again for each command. The line's own lock is taken inside mutex_, so the order is always
 * mutex_ first.
 */
#include "sim/simulator.h"

#include <chrono>

#include "sim/command_splitter.h"
#include "sim/paced_output.h"
#include "sim/reply_framing.h"

namespace sim
{

using Clock = std::chrono::steady_clock;

Simulator::Simulator(Model model, int baud) : instrument_(model), baud_(baud) {}

Simulator::~Simulator()
{
    Stop();
}

void Simulator::Start()
{
    line_.Start([this] { Run(); });
}

void Simulator::Stop()
{
    line_.Stop();
}

void Simulator::HangUp()
{
    line_.HangUp();
}

std::string Simulator::TtyPath() const
{
    return line_.Path();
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
        // The thread may be asleep with no deadline; waking it makes the new rate count at once.
        line_.Wake();
    }
}

void Simulator::SetFaults(const Faults& faults)
{
    {
        std::lock_guard lock(mutex_);
        // A first burst right away, so even the first query finds junk to drain.
        if (faults.garbage && !faults_.garbage) pending_.push_back(Garbage());
        // Stored after the test above, which needs the old value to see garbage being switched on.
        faults_ = faults;
        line_.Wake();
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

void Simulator::ConnectGenerator(std::shared_ptr<const GeneratorSignal> signal, int lagMs,
                                 bool onceSet)
{
    std::lock_guard lock(mutex_);
    instrument_.SetGenerator(std::move(signal), lagMs, onceSet);
}

std::vector<std::string> Simulator::Commands() const
{
    return log_.All();
}

void Simulator::ClearCommands()
{
    log_.Clear();
}

bool Simulator::WaitForCommands(std::size_t count, int timeoutMs) const
{
    return log_.WaitFor(count, timeoutMs);
}

void Simulator::Run()
{
    PacedOutput out;
    CommandSplitter splitter;
    // No real speed is 0, so the first pass always sets the rate.
    int pacedBaud = 0;
    bool babble = false;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (line_.Stopping()) return;
            const int baud = baud_ > 0 ? baud_ : line_.LineSpeed();
            if (baud != pacedBaud) {
                pacedBaud = baud;
                // Ten bits on the wire per byte: 9600 baud gives 960 bytes per second.
                out.SetRate(pacedBaud / 10.0);
            }
            out.Append(std::move(pending_));
            pending_.clear();
            babble = faults_.babble;
            // Only into an empty queue, or noise would pile up faster than the line can carry it.
            if (babble && out.Empty()) out.Append({Garbage()});
        }
        // Called without mutex_, since it may sleep for long and the setters must get in
        // meanwhile.
        const std::string got = line_.Turn(out, babble);
        bytesSent_ = out.Written();
        if (!got.empty()) Serve(splitter.Feed(got), out);
    }
}

void Simulator::Serve(const std::vector<Input>& inputs, PacedOutput& out)
{
    for (const Input& in : inputs) {
        switch (in.kind) {
        case Input::Kind::Xoff:
            // Holds only the sending: later commands are still answered, and their replies wait in
            // out.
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
        reply = instrument_.Handle(command, faults_, Clock::now());
        // A silent instrument still carries out the command and logs it. Clearing first also keeps
        // the garbage and the delay below from applying.
        if (faults_.silent) reply.clear();
        if (!reply.empty() && faults_.garbage) reply.push_back(Garbage());
        if (!reply.empty()) reply.front().pauseMs += faults_.replyDelayMs;
    }
    // Logged after the instrument has handled it, so whoever waits for the command finds its
    // effect in the state.
    log_.Add(command);
    return reply;
}

} // namespace sim
