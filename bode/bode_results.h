#pragma once

#include <QString>
#include <vector>

#include "bode/cutoff.h"
#include "bode/filter_fit.h"

// One result of the diagram under the name the command line prints it
// with, its plain value (Hz, degrees, dB, or a ratio) and its unit for a
// display with SI prefixes.
struct TResultatBode {
    const char* nom;
    double valeur;
    QString unite;
};

// The results in the order they are printed: the cut-offs found (fc or f1,
// f2, bandwidth, f0) and the phases there, then, with a fit that
// converged, the fitted values and their standard uncertainties (fit_fc or
// fit_f0 and fit_Q, fit_K, each followed by its _u) and the residuals' RMS.
// What is NaN is left out.
std::vector<TResultatBode> ResultatsBode(const TCoupures& coupures,
                                         const TAjustement* ajustement = nullptr);
