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

// offerte: the instrument's family offers the continuous update;
// miseAJourContinue: the box "active" is checked.
TEtatCommandes EtatCommandes(int nbrePoints, bool offerte, bool miseAJourContinue);

// The timer runs where the continuous update is offered, while the box
// "active" is checked and recording is still possible.
bool TimerActif(int nbrePoints, bool offerte, bool miseAJourContinue);
