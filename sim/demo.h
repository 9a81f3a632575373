#pragma once

#include <memory>

#include "sim/generator_simulator.h"
#include "sim/model.h"
#include "sim/simulator.h"

namespace sim
{

// The instrument the programs' --simulate option stands in for a real one:
// started, pacing at whatever speed the program sets on the line, and with a
// generator that moves one 1-2-5 step from 100 Hz to 10 kHz at each
// frequency reading, so the frequency-response window traces the circuit's
// filter. Throws std::runtime_error when no pty can be had.
std::unique_ptr<Simulator> DemoInstrument(Model model);

// The programmable generator the programs' --simulate bring along, so the
// "Multimètre"'s automatic sweep works at once: started, of that family, at
// 115 200 bit/s, and connected to the instrument, whose circuit follows it
// once it is first set (until then the instrument's 1-2-5 steps go on, for
// the points taken by hand). Throws std::runtime_error when no pty can be had.
inline constexpr GeneratorFamily kDemoGeneratorFamily = GeneratorFamily::Scpi;
std::unique_ptr<GeneratorSimulator> DemoGenerator(Simulator& instrument,
                                                  GeneratorFamily family = kDemoGeneratorFamily);
inline constexpr int kDemoGeneratorBaud = 115200;

// The speed the programs' --simulate start the line at unless told another:
// the fastest a real instrument offers, so an acquisition takes seconds.
inline constexpr int kDemoBaud = 57600;

} // namespace sim
