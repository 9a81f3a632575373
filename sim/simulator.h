#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/circuit.h"
#include "sim/command_log.h"
#include "sim/command_splitter.h"
#include "sim/faults.h"
#include "sim/instrument.h"
#include "sim/instrument_state.h"
#include "sim/model.h"
#include "sim/pty_line.h"
#include "sim/segment.h"
#include "sim/sweep.h"

namespace sim
{

// A simulated oscilloscope on a pseudo-terminal: the program opens TtyPath()
// as its serial port and speaks the real wire protocol to it. The simulator
// owns the pty pair and one thread that reads the commands, answers them
// from the instrument's state and sends every byte at the line speed
// (baud / 10 bytes per second). Every public function may be called from any
// thread; WaitForCommands blocks its caller, so it must not be called from
// the thread that is to send those commands.
class Simulator
{
public:
    // baud 0: the simulator paces at whatever speed the program sets on its
    // end of the line, as an instrument set to the same speed would.
    explicit Simulator(Model model, int baud = 9600);
    ~Simulator(); // stops the thread, closes the pty
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Opens the pty and starts the thread; throws std::runtime_error when no
    // pty can be had. Does nothing while running; after HangUp() it opens a
    // new pty, with a new path.
    void Start();
    std::string TtyPath() const;  // the slave device, e.g. /dev/pts/7; empty before Start()
    std::string Identity() const; // the "*IDN?" reply, without line end

    void SetBaud(int baud);
    // Every byte sent to the program since Start(), for measuring a transfer.
    std::size_t BytesSent() const;
    void SetFaults(const Faults& faults);
    // The instrument's settings, which commands change as well; read, change, set back.
    InstrumentState GetState() const;
    void SetState(const InstrumentState& state);
    Circuit GetCircuit() const; // its frequency is where a sweep has taken the generator
    void SetCircuit(const Circuit& circuit);
    // A sweep with no frequencies ends the sweep; the generator keeps its last frequency.
    void SetSweep(const Sweep& sweep);
    // A simulated generator's output is the circuit's input from now on,
    // each change seen lagMs later (an acquisition's worth, say); the sweep
    // no longer moves it. With onceSet, from the generator's first change
    // on, the sweep running until then. Null disconnects it.
    void ConnectGenerator(std::shared_ptr<const GeneratorSignal> signal, int lagMs = 0,
                          bool onceSet = false);

    std::vector<std::string> Commands() const; // every command received, in order, without line end
    void ClearCommands();
    // True once at least count commands are logged, false when timeoutMs passed first.
    bool WaitForCommands(std::size_t count, int timeoutMs) const;

    // Closes the instrument's end: the program's port sees a hang-up.
    void HangUp();

private:
    void Run();
    void Serve(const std::vector<Input>& inputs, PacedOutput& out);
    Output Answer(const std::string& command);
    void Stop();

    mutable std::mutex mutex_;
    Instrument instrument_;
    Faults faults_;
    int baud_;
    CommandLog log_;
    Output pending_; // queued outside the thread, sent by it
    std::atomic<std::size_t> bytesSent_{0};
    // Last, so its thread ends before the rest goes.
    PtyLine line_;
};

} // namespace sim
