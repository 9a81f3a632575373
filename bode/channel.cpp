/*
 * Holds the default channel definitions and colours, and formats a channel's value for display.
 */
#include "bode/channel.h"

#include <cmath>
#include <limits>

#include "util/number_format.h"

// The names matter elsewhere: TSourceBode::ChoixParDefaut looks for "Ve", "Vs" and the phase's "…"
// in saved tables.
const std::array<TvoieRecord, 5> VoiesDefaut = {{
    {100, 10000, u"f", "FREQ", "FREQ", u"Hz", u"fréquence", true, true, ciNone, 1, 0},
    {0, 5, u"Ve", "AC", "AC", u"V", u"efficace", true, true, ciNone, 1, 0},
    {0, 5, u"Vs", "AC", "AC", u"V", u"efficace", false, true, ciNone, 1, 0},
    {-180, 180, u"\u2026", "PHAS", "PHAS", u"°", u"phase(1,2)", false, false, ciNone, 1, 0},
    {0, 5, u"V", "AMPL", "AMPL", u"V", u"amplitude", false, true, ciNone, 1, 0},
}};

const std::array<TCouleur, 5> CouleurVoie = {0x000000, 0xff0000, 0x008000, 0x0000ff, 0x800080};

// NaN marks a channel not yet read, which StrValeur shows as empty text.
Tvoie::Tvoie() : valeurCourante(std::numeric_limits<double>::quiet_NaN()) {}

QString Tvoie::StrValeur(double nombre) const
{
    if (std::isnan(nombre)) return {};
    return TexteAvecPrefixe(nombre, 6, 2, Unite); // six digits, as ChaineReel
}
