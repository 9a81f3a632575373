#pragma once

#include <QString>
#include <QStringList>

#include "acq/progress_bar.h"
#include "acquisition/acquisition_view.h"

class TConnexion;

// The acquisition as a terminal shows it. What the window puts in a message
// box or in its red label goes to standard error in the same words; the
// channel gauges become the progress bar; the status line, the buttons and
// the trace view have no counterpart. There is no port dialog: when the
// instrument cannot be reached, the caller says so and stops.
class TVueConsole : public TVueAcquisition
{
public:
    TVueConsole(TConnexion& connexion, TBarreProgression& barre)
        : connexion_(connexion), barre_(barre)
    {
    }

    void Aide(const QString&) override {}
    void Alerte(const QString& texte, bool visible) override;
    void MontreXY(bool) override {}
    bool UnCycle() const override { return false; }
    void Jauge(int voie, int maximum, int position) override;
    void MontreStop(bool visible) override;
    void ActiveAcquerir(bool) override {}
    void MetAJourBoutons() override {}
    void Message(const QString& texte) override;
    void ConnecteOscillo() override;
    void ResetOscilloClick() override {}
    void Redessine() override {}
    void EnvoieHote(bool) override {}

    QStringList messages; // every message and alert, in order

private:
    void Dit(const QString& texte);

    TConnexion& connexion_;
    TBarreProgression& barre_;
    bool enLecture_ = false; // between the two MontreStop of a channel read
    int voie_ = 0;
};
