#pragma once

#include <QString>

class Tvoie;

// The caption of a channel's group box in the frequency-response window:
// "CH1 fréquence" for the frequency (index 0), "CH2 efficace +5 V" or
// "CH1 phase(1,2) ±180 °" for a measurement; empty for an inactive channel.
QString TitreVoie(const Tvoie& v, int indice);
