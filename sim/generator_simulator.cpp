/*
 * Plays the generator's side of the line: on the line's thread, Run() takes in what arrived, cuts
 * it into commands and queues the replies, paced at the line speed. The device, the faults and the
 * setting share one mutex, so a caller on another thread sees a command's effect whole or not at
 * all. A changed setting also goes to the shared signal, where the oscilloscope picks it up.
 */
#include "sim/generator_simulator.h"

#include "sim/command_splitter.h"
#include "sim/paced_output.h"

namespace sim
{

GeneratorSimulator::GeneratorSimulator(GeneratorFamily family, int baud)
    : family_(family), baud_(baud), device_(family)
{
}

GeneratorSimulator::~GeneratorSimulator()
{
    line_.Stop();
}

void GeneratorSimulator::Start()
{
    line_.Start([this] { Run(); });
}

void GeneratorSimulator::HangUp()
{
    line_.HangUp();
}

std::string GeneratorSimulator::TtyPath() const
{
    return line_.Path();
}

std::string GeneratorSimulator::Identity() const
{
    std::lock_guard lock(mutex_);
    return device_.Identity();
}

GeneratorSetting GeneratorSimulator::Setting() const
{
    std::lock_guard lock(mutex_);
    return setting_;
}

void GeneratorSimulator::SetFaults(const GeneratorFaults& faults)
{
    std::lock_guard lock(mutex_);
    faults_ = faults;
}

std::vector<std::string> GeneratorSimulator::Commands() const
{
    return log_.All();
}

void GeneratorSimulator::ClearCommands()
{
    log_.Clear();
}

bool GeneratorSimulator::WaitForCommands(std::size_t count, int timeoutMs) const
{
    return log_.WaitFor(count, timeoutMs);
}

void GeneratorSimulator::Run()
{
    PacedOutput out;
    CommandSplitter splitter;
    int pacedBaud = 0;
    while (!line_.Stopping()) {
        const int baud = baud_ > 0 ? baud_ : line_.LineSpeed();
        // SetRate() also ends the running burst, so it is called only when the speed really
        // changes.
        if (baud != pacedBaud) {
            pacedBaud = baud;
            // A byte takes ten bits on the line with its start and stop bits: 115200 baud carries
            // 11520 bytes per second.
            out.SetRate(pacedBaud / 10.0);
        }
        const std::string got = line_.Turn(out, false);
        bytesSent_ = out.Written();
        for (const Input& in : splitter.Feed(got))
            if (in.kind == Input::Kind::Command) out.Append(Answer(in.command));
    }
}

Output GeneratorSimulator::Answer(const std::string& command)
{
    std::optional<std::string> reply;
    {
        std::lock_guard lock(mutex_);
        // Kept for comparison, so that a query or a repeated value does not count as a change of
        // the signal.
        const GeneratorSetting before = setting_;
        reply = device_.Handle(command, faults_, setting_);
        if (setting_.frequencyHz != before.frequencyHz ||
            setting_.amplitudeVpp != before.amplitudeVpp || setting_.outputOn != before.outputOn) {
            GeneratorSetting output = setting_;
            // Only the published copy is scaled: with a factor of 1.01 the oscilloscope sees 1010
            // Hz while Setting() still says 1000 Hz.
            output.frequencyHz *= faults_.clockFactor;
            signal_->Set(output, GeneratorSignal::Clock::now());
        }
        // A silent generator still obeys: the setting is already changed and published, and only
        // the reply is lost.
        if (faults_.silent) reply.reset();
    }
    // Logged after the handling, so whoever waits for the command in the log then finds its effect
    // in Setting().
    log_.Add(command);
    if (!reply) return {};
    return {{0, *reply}};
}

} // namespace sim
