#pragma once

#include <QString>

#include "link/link_view.h"

// What the acquisition asks of the main window besides what the link shows
// (the red status label, "Stop", the buttons): the status line, the gauges,
// "Acquérir", the modal message boxes and the reconnection steps that open
// the port dialog. The window implements it; tests record it.
class TVueAcquisition : public TVueLiaison
{
public:
    virtual void Aide(const QString& texte) = 0; // the status line, repainted at once
    virtual void MontreXY(bool visible) = 0;     // "Acquisition d'un cycle"; hidden also unchecks
    virtual bool UnCycle() const = 0;            // its checked state
    virtual void Jauge(int voie, int maximum, int position) = 0; // maximum < 0: unchanged
    virtual void ActiveAcquerir(bool actif) = 0;
    virtual void Message(const QString& texte) = 0; // modal; returns when closed
    virtual void ConnecteOscillo() = 0;
    virtual void ResetOscilloClick() = 0;
    virtual void Redessine() = 0;              // the trace view, at the end of a user acquisition
    virtual void EnvoieHote(bool unCycle) = 0; // the host's acquisition: export and transfer
};
