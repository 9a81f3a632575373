#pragma once

#include "bode/frequency_response.h"

class Tgraphe;

// Which channels of the graph give Ve, Vs and the phase: indices 1 to 4,
// -1 for none.
struct TChoixVoies {
    int ve = -1;
    int vs = -1;
    int phase = -1;
};

// The shipped set-up's choice: the first active voltage channels on inputs
// 1 and 2, and the first active phase channel; -1 where there is none.
TChoixVoies ChoixVoiesParDefaut(const Tgraphe& graphe);

// The response of the points recorded so far, the graph left as it is.
// Without an active Ve or Vs channel every point is left out; without an
// active phase channel the points have no phase.
TReponseFrequence ReponseDuGraphe(const Tgraphe& graphe, const TChoixVoies& choix);
