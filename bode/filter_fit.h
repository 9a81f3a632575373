#pragma once

#include <QString>
#include <limits>

#include "bode/filter_model.h"
#include "bode/frequency_response.h"

// A model fitted to a measured response: its values, their standard
// uncertainties and the RMS of what is left between the points and the
// model. When `converge` is false, `raison` says why in French and the
// values are not to be shown.
struct TAjustement {
    static constexpr double kAucune = std::numeric_limits<double>::quiet_NaN();

    bool converge = false;
    QString raison;
    TModeleFiltre modele;
    double uK = kAucune;
    double uF0 = kAucune;
    double uQ = kAucune; // second order only
    double rmsDb = kAucune;
    double rmsDeg = kAucune; // NaN when no point has a phase
};

// Fits K, f0 (fc) and, for a second-order model, Q to the points, by least
// squares on the complex ratio G·e^{jφ} (Levenberg-Marquardt), starting
// from the cut-offs and phases the points show. Points without a phase
// count by their gain alone.
TAjustement Ajuste(const TReponseFrequence& reponse, TGenreFiltre genre);
