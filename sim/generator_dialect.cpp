/*
 * Turns command texts into changes of a generator's setting and into replies, for four command
 * families. Handle puts the command in upper case and passes it to the family's reader; two
 * families share Scpi, with different headers. The readers change the caller's setting through
 * SetFrequency, SetAmplitude and SetOutput, where the faults on refusal, amplitude limit and
 * output apply. The error queue is the only state kept here between commands, and only Scpi uses
 * it.
 */
#include "sim/generator_dialect.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "sim/command_text.h"

namespace sim
{

namespace
{

// Read in both directions, from name to family and back, so a new family needs one entry here.
constexpr std::pair<std::string_view, GeneratorFamily> kNames[] = {
    {"scpi", GeneratorFamily::Scpi},
    {"rigol", GeneratorFamily::Rigol},
    {"siglent", GeneratorFamily::Siglent},
    {"feeltech", GeneratorFamily::Feeltech},
};

const std::string kNoError = "+0,\"No error\"";
const std::string kOutOfRange = "-222,\"Data out of range\"";
const std::string kUndefined = "-113,\"Undefined header\"";

// Reads the number at the start of text and ignores what follows it, so "1000 HZ" gives 1000.
// Returns nullopt when no number is there or when it does not fit a double.
std::optional<double> Number(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // from_chars takes a minus sign but refuses a plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    return value;
}

// Shortest text that reads back as value; fixed with `decimals` when given.
std::string Text(double value, std::optional<int> decimals = std::nullopt)
{
    std::array<char, 64> buf{};
    const auto end = decimals ? std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                              std::chars_format::fixed, *decimals)
                              : std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return {buf.data(), end.ptr};
}

// "+1.00000000000000E+03", as SCPI generators write a number.
std::string Scientific(double value)
{
    std::array<char, 64> buf{};
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::scientific, 14);
    std::string text(buf.data(), end.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    // to_chars writes a minus sign but no plus sign, so the plus is added here.
    return value < 0 ? text : "+" + text;
}

std::string Line(std::string_view text)
{
    return std::string(text) + "\n";
}

} // namespace

std::optional<GeneratorFamily> GeneratorFamilyFromName(std::string_view name)
{
    for (const auto& [n, family] : kNames)
        if (n == name) return family;
    return std::nullopt;
}

std::string_view GeneratorFamilyName(GeneratorFamily family)
{
    for (const auto& [n, f] : kNames)
        if (f == family) return n;
    return "?";
}

std::string GeneratorDevice::Identity() const
{
    if (family_ == GeneratorFamily::Feeltech) return "GEN-SIM feeltech";
    return "KOVALT-SIM,GEN " + std::string(GeneratorFamilyName(family_)) + ",0,1.0";
}

// The readers compare with upper-case texts only, so the conversion has to come first. The setting
// is changed in place, and a refused value leaves it as it was.
std::optional<std::string> GeneratorDevice::Handle(std::string_view command,
                                                   const GeneratorFaults& faults,
                                                   GeneratorSetting& setting)
{
    const std::string c = Upper(command);
    switch (family_) {
    case GeneratorFamily::Scpi:
        return Scpi(c, "", "OUTP", "SYST:ERR?", faults, setting);
    case GeneratorFamily::Rigol:
        // The headers are matched as exact text: the source prefix and "FREQ" make ":SOUR1:FREQ",
        // and the short form "FREQ" is an undefined header for this family.
        return Scpi(c, ":SOUR1:", ":OUTP1", ":SYST:ERR?", faults, setting);
    case GeneratorFamily::Siglent:
        return Siglent(c, faults, setting);
    case GeneratorFamily::Feeltech:
        return Feeltech(c, faults, setting);
    }
    return std::nullopt;
}

bool GeneratorDevice::SetFrequency(double value, const GeneratorFaults& faults,
                                   GeneratorSetting& setting)
{
    // Written as !(value > 0) so that NaN is refused along with zero and negative values. The
    // refusal limit itself is refused too.
    if (!(value > 0) || (faults.refuseFromHz && value >= *faults.refuseFromHz)) return false;
    setting.frequencyHz = value;
    return true;
}

bool GeneratorDevice::SetAmplitude(std::optional<double> value, const GeneratorFaults& faults,
                                   GeneratorSetting& setting)
{
    if (!value || !(*value > 0)) return false;
    // Without a limit the value is compared with itself and stays. With a limit of 10, a request
    // for 20 stores 10 and still returns true, so no error is queued.
    setting.amplitudeVpp = std::min(*value, faults.maxAmplitudeVpp.value_or(*value));
    return true;
}

void GeneratorDevice::SetOutput(bool on, const GeneratorFaults& faults, GeneratorSetting& setting)
{
    setting.outputOn = on && !faults.outputStaysOff;
}

// Answers the queries first, each with a return; the commands after them give no reply and report
// trouble through the error queue alone.
std::optional<std::string> GeneratorDevice::Scpi(std::string_view c, std::string_view source,
                                                 std::string_view output, std::string_view errors,
                                                 const GeneratorFaults& faults,
                                                 GeneratorSetting& setting)
{
    const std::string frequency = std::string(source) + "FREQ";
    const std::string volts = std::string(source) + "VOLT";
    if (c == "*IDN?") return Line(Identity());
    // Each query takes the oldest error off the queue, so a program reads until it gets "No error"
    // to empty it.
    if (c == errors) {
        std::string error = kNoError;
        if (!errors_.empty()) {
            error = errors_.front();
            errors_.pop_front();
        }
        return Line(error);
    }
    // The factor touches the reply only; the stored frequency stays as it was set.
    if (c == frequency + "?") return Line(Scientific(setting.frequencyHz * faults.readBackFactor));
    if (c == volts + "?") return Line(Scientific(setting.amplitudeVpp));
    if (c == std::string(source) + "FUNC?") return Line(faults.squareWave ? "SQU" : "SIN");
    if (c == std::string(output) + "?") {
        if (family_ == GeneratorFamily::Rigol) return Line(setting.outputOn ? "ON" : "OFF");
        return Line(setting.outputOn ? "1" : "0");
    }
    if (c == "*CLS") {
        errors_.clear();
    } else if (auto f = After(c, frequency + " ")) {
        const auto value = Number(*f);
        if (!value || !SetFrequency(*value, faults, setting)) errors_.push_back(kOutOfRange);
    } else if (auto v = After(c, volts + " ")) {
        if (!SetAmplitude(Number(*v), faults, setting)) errors_.push_back(kOutOfRange);
    } else if (auto on = OnOffAfter(c, std::string(output) + " ")) {
        SetOutput(*on, faults, setting);
    } else if (!After(c, std::string(source) + "FUNC ") && c != volts + ":UNIT VPP") {
        errors_.push_back(kUndefined);
    }
    return std::nullopt;
}

// This family has no error queue: a refused value or an unknown command changes nothing and gets
// no reply.
std::optional<std::string> GeneratorDevice::Siglent(std::string_view c,
                                                    const GeneratorFaults& faults,
                                                    GeneratorSetting& setting)
{
    if (c == "*IDN?") return Line(Identity());
    if (c == "C1:BSWV?") {
        const double f = setting.frequencyHz * faults.readBackFactor;
        const double a = setting.amplitudeVpp;
        // The offset is 0, so the peak-to-peak amplitude splits evenly: 1000 Hz and 4 V give
        // "PERI,0.001S", "HLEV,2V" and "LLEV,-2V".
        return Line(std::string("C1:BSWV WVTP,") + (faults.squareWave ? "SQUARE" : "SINE") +
                    ",FRQ," + Text(f) + "HZ,PERI," + Text(1 / f) + "S,AMP," + Text(a) +
                    "V,OFST,0V,HLEV," + Text(a / 2) + "V,LLEV," + Text(-a / 2) + "V,PHSE,0");
    }
    if (c == "C1:OUTP?")
        return Line(std::string("C1:OUTP ") + (setting.outputOn ? "ON" : "OFF") +
                    ",LOAD,HZ,PLRT,NOR");
    if (auto f = After(c, "C1:BSWV FRQ,")) {
        if (const auto value = Number(*f)) SetFrequency(*value, faults, setting);
    } else if (auto v = After(c, "C1:BSWV AMP,")) {
        SetAmplitude(Number(*v), faults, setting);
    } else if (auto on = OnOffAfter(c, "C1:OUTP ")) {
        SetOutput(*on, faults, setting);
    }
    return std::nullopt;
}

std::string GeneratorDevice::Feeltech(std::string_view c, const GeneratorFaults& faults,
                                      GeneratorSetting& setting)
{
    if (c == "UMO") return Line(Identity());
    // Read back in hertz with six decimals, as "1000.000000", although WMF sets it in microhertz.
    if (c == "RMF") return Line(Text(setting.frequencyHz * faults.readBackFactor, 6));
    if (auto f = After(c, "WMF")) {
        // The value comes in microhertz: "WMF1000000000" sets 1000 Hz.
        if (const auto microHertz = Number(*f)) SetFrequency(*microHertz / 1e6, faults, setting);
    } else if (auto v = After(c, "WMA")) {
        SetAmplitude(Number(*v), faults, setting);
    } else if (auto n = After(c, "WMN")) {
        // Anything but exactly "1" switches the output off.
        SetOutput(*n == "1", faults, setting);
    }
    return Line(""); // every command is answered, by a bare line feed
}

} // namespace sim
