#pragma once

#include <QString>
#include <functional>

#include "link/link_settings.h"
#include "link/link_state.h"

class TApdComPort;
class TCanalCommande;
class TVueLiaison;

// Opens the link with the live settings, identifies the instrument and sets
// the model flags of the link state, which nobody else writes. Every failure
// leaves the port closed. The live settings ("*CLS", the handshake) are
// read at each connection, and after each block read.
// When the configured port is missing, the lowest present one is tried and
// becomes the port only if the instrument answers there.
//
// Borrows the serial component, the link state, the live settings, the
// command channel and the view from the main window; the view shows the
// status texts (in the red label), the remedy, the title and the buttons.
class TConnexion
{
public:
    TConnexion(TApdComPort& voieSerie, TEtatLiaison& etat, const TReglagesLiaison& reglages,
               TCanalCommande& canal, TVueLiaison& vue);

    // The caller holds the line (a conversation of its own, or the
    // acquisition it is part of).
    void ConnecteOscillo();
    // "Voie série": closes the port, lets the user set it up (reglePort, the
    // port dialog), and connects again, whatever the user chose.
    void Reconnecte(const std::function<void()>& reglePort);
    // The trace option of the port dialog, no setting: kept for the run, in
    // force from the next connection on (kovalt.TRC and kovalt.LOG).
    void DemandeTrace(bool demandee) { traceDemandee_ = demandee; }
    // The serial trace and log, when they record, are written to kovalt.TRC
    // and kovalt.LOG, and stop: at a connection without the option, and
    // when the program closes.
    void EcritTrace();
    // The line failed under a conversation: the port is closed, and no
    // instrument is recognised until the next connection.
    void Deconnecte();
    // A block is read with software flow control off, so that its 0x11 and
    // 0x13 bytes stay samples; after it, it is back as the handshake has it.
    void RetablitFluxLogiciel();
    // What the user can do about the port the last attempt could not open
    // (join the dialout group, close the program that holds it); empty when
    // that attempt gave no such reason.
    const QString& DernierRemede() const { return dernierRemede_; }

private:
    bool ChoisitPort();
    void Essaie();
    void ReglageFlux();
    void Identifie();
    void Trace();
    void FermePort();

    TApdComPort& VoieSerie;
    TEtatLiaison& etat;
    const TReglagesLiaison& reglages;
    TCanalCommande& canal;
    TVueLiaison& vue;
    QString dernierRemede_;
    bool traceDemandee_ = false;
};
