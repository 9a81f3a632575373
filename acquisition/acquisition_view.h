#pragma once

#include <QString>

#include "link/link_view.h"

// What the acquisition shows besides what the link shows (the red status
// label, "Stop", the buttons): the status line, the gauges, "Acquérir", the
// check box "Acquisition d'un cycle" and the modal message boxes. The main
// window implements it, kovalt-acq writes it on the terminal, tests record
// it. What becomes of an acquisition once it has ended is not the view's:
// the acquisition announces it (TAcquisition::AcquisitionTerminee).
class TVueAcquisition : public TVueLiaison
{
public:
    virtual void Aide(const QString& texte) = 0; // the status line, repainted at once
    virtual void MontreXY(bool visible) = 0;     // "Acquisition d'un cycle"; hidden also unchecks
    virtual bool UnCycle() const = 0;            // its checked state
    virtual void Jauge(int voie, int maximum, int position) = 0; // maximum < 0: unchanged
    virtual void ActiveAcquerir(bool actif) = 0;
    virtual void Message(const QString& texte) = 0; // modal; returns when closed
};
