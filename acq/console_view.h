#pragma once

#include <QString>
#include <QStringList>

#include "acq/progress_bar.h"
#include "acquisition/acquisition_view.h"

// The link and the acquisition as a terminal shows them. What the window
// puts in a message box or in its red label goes to standard error in the
// same words; the channel gauges become the progress bar; the title, the
// status line and the buttons have no counterpart.
class TVueConsole : public TVueAcquisition
{
public:
    explicit TVueConsole(TBarreProgression& barre) : barre_(barre) {}

    void Alerte(const QString& texte, bool visible) override;
    void Remede(const QString&) override {} // the caller says it with the failure
    void Titre(const QString&) override {}
    void MontreStop(bool visible) override;
    void MetAJourBoutons() override {}

    void Aide(const QString&) override {}
    void MontreXY(bool visible) override { xy = visible; }
    bool UnCycle() const override { return false; }
    void Jauge(int voie, int maximum, int position) override;
    void ActiveAcquerir(bool) override {}
    void Message(const QString& texte) override;
    // While a connection attempt runs, its status texts are kept, not said:
    // the caller reports how it ended.
    bool retenue = false;
    QString statut;       // the red label's text, empty when hidden
    QStringList messages; // every message and alert said, in order
    bool xy = false;      // the instrument displays XY: the figure draws it so

private:
    void Dit(const QString& texte);

    TBarreProgression& barre_;
    bool enLecture_ = false; // between the two MontreStop of a channel read
    int voie_ = 0;
};
