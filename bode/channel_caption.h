#pragma once

#include <QString>

class Tvoie;

// The caption of a channel's group box in the frequency-response window:
// "CH1 fréquence" for the frequency (index 0), "CH2 efficace +5 V" or
// "CH1 phase(1,2) ±180 °" for a measurement; empty for an inactive channel.
QString TitreVoie(const Tvoie& v, int indice);

// The label of a channel's value: its name and the value last read
// ("Ve=1,52 V"), nothing after "=" when that reading failed; with "???"
// in place of the value when a continuous-update tick could not read it.
QString LegendeVoie(const Tvoie& v, bool lue = true);
