#pragma once

#include "bode/measurement_cycle.h"

// The frequency-response window as the measurement cycle sees it, showing
// nothing: the values stay in the graph's channels. For kovalt-acq, which
// prints them, and for tests and benchmarks; it counts the failed one-shot
// readings.
struct VueMesureMuette : TVueMesure {
    void DebutMesure() override {}
    void DebutTick() override {}
    void LegendeVoie(int, const QString&) override {}
    void HintVoie(int, const QString&) override {}
    void Panneau(int, const QString&) override {}
    void MontreErreur() override {}
    void MessageVide() override { ++echecs; }
    void ErreurEnregistrement(bool) override {}
    void Redessine() override {}
    void MetAJourCommandes() override {}
    void FocusClavier() override {}
    bool MiseAJourContinue() const override { return continu; }
    bool continu = false;
    int echecs = 0;
};
