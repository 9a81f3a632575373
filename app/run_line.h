#pragma once

#include <memory>

#include "app/command_line.h"
#include "sim/generator_simulator.h"
#include "sim/simulator.h"

class TOscilloForm;

// What --simulate brings: the simulated instrument and the programmable
// generator whose output feeds its circuit; both must outlive the window's
// lines to them.
struct TSimulation {
    std::unique_ptr<sim::Simulator> instrument;
    std::unique_ptr<sim::GeneratorSimulator> generateur;
};

// The serial line of this run as the command line sets it, on the main
// window before it is first shown. --simulate points the configured port at
// a simulated instrument, and offers its simulated generator to the
// "Multimètre"'s automatic sweep, and the line runs at sim::kDemoBaud, so a
// newcomer's acquisition takes seconds, unless --baud names another speed;
// --baud alone sets the speed of the configured line. A speed chosen in
// "Voie série" still applies for the run, but what the command line set is
// for this run only: the settings keep the user's saved port (after
// --simulate), speed and generator.
// Throws std::runtime_error when the simulated instrument or generator gets no pty.
TSimulation PrepareLigne(const TOptionsProgramme& options, TOscilloForm& form);
