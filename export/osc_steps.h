#pragma once

#include "acquisition/channel_set.h"

// The steps an acquisition goes through before it is laid out for the
// clipboard or the host. They change the acquisition itself, so the screen
// and later saves see what was exported.

// Names the active channels CH1..CH4 from what was typed in their "Nom" and
// "Signif." boxes (NomSaisi, SignifSaisi), for every export alike: files,
// clipboard, host. An empty name becomes "V" and the channel number; a name
// equal to that of a channel of lower number, active or not, gets the
// channel number appended, so columns stay apart.
void RenommeVoies(TgrapheOsc& graphe);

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
