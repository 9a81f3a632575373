#pragma once

#include "acquisition/acquisition_sequence.h"
#include "acquisition/recorded_view.h"
#include "support/sim_link.h"

// One acquisition of "Acquérir" on a simulated instrument of the given model,
// identified as the connection would have it, on a fast line: the channel set
// holds what the instrument sent, scaled as the program scales it.
struct AcquisitionSimulee {
    explicit AcquisitionSimulee(sim::Model m) : l(m, 460800)
    {
        l.Reconnu();
        graphe.AdapteAuxVoies(l.etat.quatreVoies);
        l.Ouvre();
    }
    // True when every active channel was read.
    bool Acquiert()
    {
        acquisition.DemandeAcquisition();
        for (int n = 1; n <= 4; ++n)
            if (graphe.voie[n].Active && !graphe.voie[n].Lue) return false;
        return acquisition.AcqFaite();
    }

    SimLink l;
    TgrapheOsc graphe;
    VueEnregistree vue;
    TAcquisition acquisition{l.port, l.etat, l.canal, l.connexion, graphe, vue};
};
