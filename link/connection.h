#pragma once

#include <QObject>
#include <QString>

#include "link/link_state.h"

class TApdComPort;
class TCanalCommande;

// Opens the link with the live settings, identifies the instrument and sets
// the model flags of the link state. Every failure leaves the port closed.
//
// Borrows the serial component, the link state and the command channel from
// the main window; reports what the window shows through its signals.
class TConnexion : public QObject
{
    Q_OBJECT
public:
    TConnexion(TApdComPort& voieSerie, TEtatLiaison& etat, TCanalCommande& canal,
               QObject* parent = nullptr);

    // traceDemandee: the trace option of the port dialog. The caller holds
    // the line (a conversation of its own, or the acquisition it is part of).
    void ConnecteOscillo(bool traceDemandee);
    // What the user can do about the port the last attempt could not open
    // (join the dialout group, close the program that holds it); empty when
    // that attempt gave no such reason.
    const QString& DernierRemede() const { return dernierRemede_; }

signals:
    void Statut(const QString& texte); // shown at once in the red status label
    void StatutCache();                // the status label is hidden
    void Remede(const QString& texte); // DernierRemede(), for the status line
    void Titre(const QString& titre);  // the window title after an identification
    void MetAJourBoutons();

private:
    bool ChoisitPort();
    void ReglageFlux();
    void Identifie();
    void Trace(bool traceDemandee);
    void FermePort();

    TApdComPort& VoieSerie;
    TEtatLiaison& etat;
    TCanalCommande& canal;
    QString dernierRemede_;
};
