/*
 * Stands in for the main window in acquisition tests: the calls of TVueAcquisition land in plain
 * fields that a test reads afterwards. Suit adds the end of an acquisition, counted as a redraw or
 * as a send to the host. Through surAide and surMessage a test can act at the very moment a text
 * is shown, while the acquisition is still running.
 */
#pragma once

#include <QStringList>
#include <functional>

#include "acquisition/acquisition_sequence.h"
#include "acquisition/acquisition_view.h"

// The main window as the acquisition sees it, recorded, and what it does at
// the end of an acquisition it follows (Suit): a redraw, or a send to the host.
struct VueEnregistree : TVueAcquisition {
    void Aide(const QString& t) override
    {
        aides << t;
        // Called after the text is stored, so the hook already finds it in the list.
        if (surAide) surAide(t);
    }
    void Alerte(const QString& t, bool visible) override
    {
        alerte = t;
        alerteVisible = visible;
    }
    void Remede(const QString&) override {}
    void Titre(const QString&) override {}
    void MontreXY(bool visible) override
    {
        xyVisible = visible;
        // Hiding the XY controls also drops the one-cycle choice, so UnCycle() answers false from
        // then on.
        if (!visible) unCycle = false;
    }
    bool UnCycle() const override { return unCycle; }
    void Jauge(int voie, int maximum, int position) override
    {
        // A negative maximum means "unchanged": the last one stays and only the position moves.
        if (maximum >= 0) jaugeMax[voie] = maximum;
        jaugePos[voie] = position;
        // Going back to 0 is not counted as a movement.
        if (position > 0) ++mouvements;
    }
    void MontreStop(bool visible) override { stopVisible = visible; }
    void ActiveAcquerir(bool actif) override { acquerirActif = actif; }
    void MetAJourBoutons() override
    {
        ++boutons;
        acquerirActif = true;
    }
    void Message(const QString& t) override
    {
        messages << t;
        if (surMessage) surMessage(t);
    }
    void Suit(TAcquisition& a)
    {
        // The lambda keeps this view's address and the connection has no receiver object to end
        // it, so the view must live as long as the acquisition can emit.
        QObject::connect(&a, &TAcquisition::AcquisitionTerminee, [this](bool hote, bool c) {
            if (!hote) {
                ++redessins;
                return;
            }
            ++envois;
            envoiUnCycle = c;
        });
    }

    QStringList aides, messages;
    QString alerte;
    bool alerteVisible = false, xyVisible = false, unCycle = false, stopVisible = false;
    bool acquerirActif = true, envoiUnCycle = false;
    int jaugeMax[5] = {}, jaugePos[5] = {};
    int mouvements = 0, boutons = 0, redessins = 0, envois = 0;
    std::function<void(const QString&)> surAide, surMessage;
};
