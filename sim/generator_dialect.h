#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "sim/generator_signal.h"

namespace sim
{

// The command families a simulated generator speaks.
enum class GeneratorFamily { Scpi, Rigol, Siglent, Feeltech };

// "scpi", "rigol", "siglent", "feeltech".
std::optional<GeneratorFamily> GeneratorFamilyFromName(std::string_view name);
std::string_view GeneratorFamilyName(GeneratorFamily family);

// Misbehaviours on demand, all off by default.
struct GeneratorFaults {
    // Frequencies from this one up are refused: the SCPI families queue the
    // error -222 and keep their frequency; the others keep it silently.
    std::optional<double> refuseFromHz;
    bool silent = false;         // commands are received and logged, never answered
    double readBackFactor = 1.0; // the frequency read back is the one set times this
    // Amplitudes above this one are cut to it without a word, as into a load
    // the output cannot drive.
    std::optional<double> maxAmplitudeVpp;
    bool outputStaysOff = false; // the output command is taken, the output stays off
    bool squareWave = false;     // the sine is taken, the output stays a square wave
    // The output runs at the frequency set times this, which the read-back
    // does not show: a generator whose clock is off.
    double clockFactor = 1.0;
};

// The generator behind the cable: answers each command in its family's
// dialect and changes its setting. Not thread-safe: the generator's
// simulator calls it under its lock.
class GeneratorDevice
{
public:
    explicit GeneratorDevice(GeneratorFamily family) : family_(family) {}

    std::string Identity() const;
    // The reply, line end included, or nothing; the setting follows the command.
    std::optional<std::string> Handle(std::string_view command, const GeneratorFaults& faults,
                                      GeneratorSetting& setting);

private:
    std::optional<std::string> Scpi(std::string_view c, std::string_view source,
                                    std::string_view output, std::string_view errors,
                                    const GeneratorFaults& faults, GeneratorSetting& setting);
    std::optional<std::string> Siglent(std::string_view c, const GeneratorFaults& faults,
                                       GeneratorSetting& setting);
    std::string Feeltech(std::string_view c, const GeneratorFaults& faults,
                         GeneratorSetting& setting);
    // The frequency takes value unless it is refused; false when refused.
    bool SetFrequency(double value, const GeneratorFaults& faults, GeneratorSetting& setting);
    // A positive amplitude is taken, cut to the fault's limit; false otherwise.
    static bool SetAmplitude(std::optional<double> value, const GeneratorFaults& faults,
                             GeneratorSetting& setting);
    static void SetOutput(bool on, const GeneratorFaults& faults, GeneratorSetting& setting);

    GeneratorFamily family_;
    std::deque<std::string> errors_; // the SCPI error queue
};

} // namespace sim
