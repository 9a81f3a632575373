#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sim/command_log.h"
#include "sim/generator_dialect.h"
#include "sim/generator_signal.h"
#include "sim/pty_line.h"
#include "sim/segment.h"

namespace sim
{

// A simulated programmable generator on a pseudo-terminal of its own, in
// one command family: the program opens TtyPath() as the generator's
// serial port (or as a file, standing for a USB device). Its output is
// Signal(), which an oscilloscope's simulator takes as its circuit's input
// (Simulator::ConnectGenerator). Replies go at the line speed. Every public
// function may be called from any thread.
class GeneratorSimulator
{
public:
    // baud 0: paces at whatever speed the program sets on its end.
    explicit GeneratorSimulator(GeneratorFamily family, int baud = 115200);
    ~GeneratorSimulator();
    GeneratorSimulator(const GeneratorSimulator&) = delete;
    GeneratorSimulator& operator=(const GeneratorSimulator&) = delete;

    // Throws std::runtime_error when no pty can be had.
    void Start();
    std::string TtyPath() const;
    std::string Identity() const;
    GeneratorFamily Family() const { return family_; }

    std::shared_ptr<const GeneratorSignal> Signal() const { return signal_; }
    GeneratorSetting Setting() const;
    void SetFaults(const GeneratorFaults& faults);
    std::size_t BytesSent() const { return bytesSent_; }

    std::vector<std::string> Commands() const; // every command received, without line end
    void ClearCommands();
    // True once at least count commands are logged, false when timeoutMs passed first.
    bool WaitForCommands(std::size_t count, int timeoutMs) const;

    // Closes the generator's end: the program's line sees a hang-up.
    void HangUp();

private:
    void Run();
    Output Answer(const std::string& command);

    const GeneratorFamily family_;
    const int baud_;
    mutable std::mutex mutex_;
    GeneratorDevice device_;
    GeneratorFaults faults_;
    GeneratorSetting setting_;
    std::shared_ptr<GeneratorSignal> signal_ = std::make_shared<GeneratorSignal>();
    CommandLog log_;
    std::atomic<std::size_t> bytesSent_{0};
    PtyLine line_; // last, so its thread ends before the rest goes
};

} // namespace sim
