#pragma once

#include <QString>
#include <array>

#include "acquisition/channel_set.h"

// The steps an acquisition goes through before it is laid out for the
// clipboard or the host. They change the acquisition itself, so the screen
// and later saves see what was exported.

// Stores the texts of the window's boxes into the active channels CH1..CH4
// (index 0 of both arrays is not read). An empty name becomes "V" and the
// channel number; a name equal to that of a channel of lower number, active
// or not, gets the channel number appended, so columns stay apart.
void RenommeVoies(TgrapheOsc& graphe, const std::array<QString, 5>& noms,
                  const std::array<QString, 5>& signifs);

// Some records hold samples the instrument left at raw 0 in a repeating
// pattern. When the reference channel (1 or 2) shows one in its first 22
// samples, keeps one sample per period of the pattern in every channel
// CH1..CH4, shortens NbreData and stretches the time step to match.
void CompacteDonnees(TgrapheOsc& graphe, indiceVoieOsc reference);

// The first and last sample of one turn of an XY trace.
struct TFenetreOsc {
    qint32 debutOsc = 0;
    qint32 finOsc = -1;
};

// One turn of the XY trace of P (CH1) and Q (CH2) over N samples: from the
// earliest extreme in the first half to the sample after the closest
// return to it. The whole record when no turn is found.
TFenetreOsc ChercheCycle(const vecteurOsc& P, const vecteurOsc& Q, qint32 N);
