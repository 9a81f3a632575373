#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sim/circuit.h"
#include "sim/faults.h"
#include "sim/generator_signal.h"
#include "sim/instrument_state.h"
#include "sim/measurement.h"
#include "sim/model.h"
#include "sim/screen.h"
#include "sim/segment.h"
#include "sim/sweep.h"

namespace sim
{

// The instrument behind the cable: answers each command from its state and
// the circuit on its probes, in its model's dialect, with the faults asked
// for. Commands without a reply, unknown ones and those of the other dialect
// get none. Not thread-safe: the simulator calls it under its lock.
class Instrument
{
public:
    using Clock = std::chrono::steady_clock;

    explicit Instrument(Model model);

    std::string Identity() const;
    const InstrumentState& State() const { return state_; }
    void SetState(const InstrumentState& state) { state_ = state; }
    const Circuit& GetCircuit() const { return circuit_; }
    void SetCircuit(const Circuit& circuit) { circuit_ = circuit; }
    // The generator starts on the sweep's first frequency.
    void SetSweep(const Sweep& sweep, Clock::time_point now);
    // A simulated generator drives the circuit's input from now on, each of
    // its changes seen lagMs later; the sweep no longer moves it. With
    // onceSet, only from the generator's first change on: until then the
    // sweep runs, as a generator's knob would. Null: the circuit's own
    // generator again.
    void SetGenerator(std::shared_ptr<const GeneratorSignal> signal, int lagMs,
                      bool onceSet = false);

    Output Handle(std::string_view command, const Faults& faults, Clock::time_point now);

private:
    using Reply = std::optional<Output>; // nothing: not a command of this group

    Reply Common(std::string_view c, const Faults& faults, Clock::time_point now);
    Reply Ox(std::string_view c, const Faults& faults);
    Reply Mtx(std::string_view c, const Faults& faults, Clock::time_point now);
    Reply Measurement(std::string_view c, const Faults& faults);

    struct Inputs {
        int channel;
        int reference; // for the phase
    };
    std::optional<Inputs> MeasuredInputs(std::string_view args, bool phase) const;
    Probe Probing(int channel) const;
    void FollowSweep(Clock::time_point now);
    void FollowGenerator(Clock::time_point now);
    void StepSweep();

    Output Line(std::string_view text, const Faults& faults) const;
    Output OnOffLine(bool on, const Faults& faults) const;
    // A number with its unit as the family writes it: "1.000E+03Hz" (OX), "1.000E+03 Hz" (MTX).
    Output Quantity(double value, std::string_view unit, const Faults& faults) const;
    Output Trace(int channel, const Faults& faults) const;
    Output OperationComplete(const Faults& faults, Clock::time_point now) const;
    VerticalScale Scale(int channel) const;
    void StartAcquisition(Clock::time_point now);
    void SetRecordLength(std::string_view limits);

    Model model_;
    InstrumentState state_;
    Circuit circuit_;
    Clock::time_point acquisitionEnd_{};
    Sweep sweep_;
    std::size_t sweepNext_ = 0; // the step the next frequency reading takes
    Clock::time_point sweepStart_{};
    std::shared_ptr<const GeneratorSignal> generator_;
    std::chrono::milliseconds generatorLag_{0};
    bool generatorOnceSet_ = false;
    bool generatorDrives_ = false; // at the command being handled
};

} // namespace sim
