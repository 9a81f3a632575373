#pragma once

#include "acq/options.h"

class TLiaisonOutil;
class TModuleFigure;

// The commands of kovalt-acq, on a link that is not connected yet. Each
// reports on standard error what went wrong and returns the exit status
// (acq/report.h); what it was asked for goes to standard output or the file.

// The reply to "*IDN?", then the model as the program names it, its family
// and its channel count.
int Identifie(TLiaisonOutil& liaison);

// The acquisition of "Acquérir", written as "Enregistrer" writes it or as
// CSV, and as a figure by the module when given; --repeat times on the one
// line, each to its numbered files.
int Acquiert(TLiaisonOutil& liaison, const TOptionsOutil& options,
             const TModuleFigure* module = nullptr);

// One reading of the "Multimètre" for the measurements asked, on one line.
int Mesure(TLiaisonOutil& liaison, const TOptionsOutil& options);

// The automatic sweep of the "Multimètre" with the channels of its set-up,
// written as CSV: f_gen (the frequency the generator read back), then each
// active channel; one row per point recorded. A failed point is said and
// makes the status 1; a stop signal ends it after the exchange in progress.
int Balaie(TLiaisonOutil& liaison, const TOptionsOutil& options);

// The cut-offs, and the fit of --model, of the points of a file, one result
// a line; the figure of the Bode diagram by the module when given. Without
// the instrument.
int Bode(const TOptionsOutil& options, const TModuleFigure* module = nullptr);
