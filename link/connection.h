#pragma once

#include <QString>

#include "link/link_state.h"

class TApdComPort;
class TCanalCommande;
class TVueLiaison;

// Opens the link with the live settings, identifies the instrument and sets
// the model flags of the link state. Every failure leaves the port closed.
// When the configured port is missing, the lowest present one is tried and
// becomes the port only if the instrument answers there.
//
// Borrows the serial component, the link state, the command channel and the
// view from the main window; the view shows the status texts (in the red
// label), the remedy, the title and the buttons.
class TConnexion
{
public:
    TConnexion(TApdComPort& voieSerie, TEtatLiaison& etat, TCanalCommande& canal, TVueLiaison& vue);

    // traceDemandee: the trace option of the port dialog. The caller holds
    // the line (a conversation of its own, or the acquisition it is part of).
    void ConnecteOscillo(bool traceDemandee);
    // What the user can do about the port the last attempt could not open
    // (join the dialout group, close the program that holds it); empty when
    // that attempt gave no such reason.
    const QString& DernierRemede() const { return dernierRemede_; }

private:
    bool ChoisitPort();
    void Essaie(bool traceDemandee);
    void ReglageFlux();
    void Identifie();
    void Trace(bool traceDemandee);
    void FermePort();

    TApdComPort& VoieSerie;
    TEtatLiaison& etat;
    TCanalCommande& canal;
    TVueLiaison& vue;
    QString dernierRemede_;
};
