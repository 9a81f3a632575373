/*
 * Gives a new graph its channels from VoiesDefaut, the table LitVoiesConfig also falls back on.
 */
#include "bode/graph.h"

Tgraphe::Tgraphe()
{
    for (std::size_t i = 0; i < voie.size(); ++i) {
        const TvoieRecord& d = VoiesDefaut[i];
        Tvoie& v = voie[i];
        v.Nom = QString::fromUtf16(d.Nom);
        v.Unite = QString::fromUtf16(d.Unite);
        v.Signif = QString::fromUtf16(d.Signif);
        v.Command = d.Command;
        v.CommandMTX = d.CommandMTX;
        v.Active = d.Active;
        v.Positive = d.Positive;
        v.mini = d.mini;
        v.maxi = d.maxi;
    }
    // The loop does not set AxeLog; the frequency axis gets it here.
    voie[0].AxeLog = true;
}
