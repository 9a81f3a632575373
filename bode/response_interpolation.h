#pragma once

#include <cstddef>

#include "bode/frequency_response.h"

// A quantity of the points, the gain or the phase.
using TGrandeurReponse = double TPointReponse::*;

// Between two points a response is read linearly in log f, as it is drawn
// on the logarithmic axis. Points where the quantity is NaN are stepped
// over.

// The quantity at frequency f; NaN outside the measured range.
double ValeurEn(const TReponseFrequence& r, TGrandeurReponse grandeur, double f);

// The first frequency where the quantity reaches `niveau`, searching from
// point `depuis` toward higher (sens +1) or lower (sens -1) frequencies;
// NaN when it does not reach it in the range.
double Croisement(const TReponseFrequence& r, TGrandeurReponse grandeur, double niveau,
                  std::size_t depuis, int sens);
