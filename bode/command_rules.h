#pragma once

#include <QString>

// Which commands of the frequency-response window the number of recorded
// points and the continuous update allow.
struct TEtatCommandes {
    bool enregistre; // "Enregistrer" (record)
    bool defaire;    // "Défaire"
    bool raz;        // "RàZ": one point is not worth a reset
    bool exports;    // "Enregistrer", "Copier", "Tracelia": six points at least
    bool timer;      // the continuous-update timer runs
    QString hintEnregistre;
};

TEtatCommandes EtatCommandes(int nbrePoints, bool isMTX, bool miseAJourContinue);

// The timer runs on the MTX family while the box "active" is checked and
// recording is still possible.
bool TimerActif(int nbrePoints, bool isMTX, bool miseAJourContinue);
