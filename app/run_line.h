#pragma once

#include <memory>

#include "app/command_line.h"
#include "sim/simulator.h"

class TOscilloForm;

// The serial line of this run as the command line sets it, on the main
// window before it is first shown. --simulate points the configured port at
// a simulated instrument (the one returned, which must outlive the window's
// port), and the line runs at sim::kDemoBaud, so a newcomer's acquisition
// takes seconds, unless --baud names another speed; --baud alone sets the
// speed of the configured line. A speed chosen in "Voie série" still
// applies for the run, but what the command line set is for this run only:
// the settings keep the user's saved port (after --simulate) and speed.
// Throws std::runtime_error when the simulated instrument gets no pty.
std::unique_ptr<sim::Simulator> PrepareLigne(const TOptionsProgramme& options, TOscilloForm& form);
