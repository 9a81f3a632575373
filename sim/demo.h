#pragma once

#include <memory>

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

// The speed the programs' --simulate start the line at unless told another:
// the fastest a real instrument offers, so an acquisition takes seconds.
inline constexpr int kDemoBaud = 57600;

} // namespace sim
