#pragma once

#include <array>
#include <string>

namespace sim
{

// The settings behind the instrument's replies. Commands change some of them
// as a real instrument would; tests and the demo set any of them.
struct InstrumentState {
    // OX family
    std::string displayMode = "DUAL"; // "DISP:MODE?": CH1, CH2, XY, DUAL, ALT, CHOP, ADD, MULT...
    std::string acquisitionMode = "REFR"; // "ACQ:MODE?": REFR, ROLL, SING...; "ACQ:MODE x" sets it
    bool continuousRun = true;            // "INIT:CONT?"; "INIT:CONT ON" (MTX: "INIT:CONT:NAME ON")
    bool analogue = false;                // "MODE?" AN / NUM; "MODE AN", "MODE NUM"
    std::array<bool, 2> uncalibrated{};   // "INP1:VERN?", "INP2:VERN?": the UNCAL lamps
    bool keyboardLocked = false;          // "SYST:KLOCK ON" / "OFF"
    // MTX dialect
    bool triggerRunning = true;   // "TRIG:RUN:STAT?"; "TRIG:RUN:STAT ON" / "OFF"
    std::string traceCatalogue;   // "TRAC:CAT?"; the model's channels unless set
    std::string traceForm = "YT"; // "DISP:TRAC:FORM?": XY or YT
    int recordLength = 4999;      // samples of an MTX trace (2499 on OX6), "TRAC:LIM" sets it
    // Both
    int acquisitionMs = 150;                  // how long "INIT" keeps "*OPC?" waiting
    double secondsPerDivision = 0;            // time base (10 divisions); 0 shows 2 to 5 periods
    std::array<double, 4> voltsPerDivision{}; // per channel (±4 divisions); 0 fits the trace
};

} // namespace sim
