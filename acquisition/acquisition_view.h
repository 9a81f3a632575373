#pragma once

#include <QString>

// What the acquisition asks of the main window: texts to show, the gauges,
// the buttons, the modal message boxes and the reconnection steps that open
// the port dialog. The window implements it; tests record it.
class TVueAcquisition
{
public:
    virtual ~TVueAcquisition() = default;

    virtual void Aide(const QString& texte) = 0; // the status line, repainted at once
    virtual void Alerte(const QString& texte, bool visible) = 0; // the red status label
    virtual void MontreXY(bool visible) = 0; // "Acquisition d'un cycle"; hidden also unchecks
    virtual bool UnCycle() const = 0;        // its checked state
    virtual void Jauge(int voie, int maximum, int position) = 0; // maximum < 0: unchanged
    virtual void MontreStop(bool visible) = 0;
    virtual void ActiveAcquerir(bool actif) = 0;
    virtual void MetAJourBoutons() = 0;
    virtual void Message(const QString& texte) = 0; // modal; returns when closed
    virtual void ConnecteOscillo() = 0;
    virtual void ResetOscilloClick() = 0;
    virtual void Redessine() = 0;              // the trace view, at the end of a user acquisition
    virtual void EnvoieHote(bool unCycle) = 0; // the host's acquisition: export and transfer
};
