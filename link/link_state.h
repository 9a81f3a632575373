#pragma once

#include <QByteArray>

#include "link/instrument_family.h"

// What the program knows of the instrument on the line; nothing else lives
// here (the user's link settings are in link/link_settings.h). The main
// window (or kovalt-acq) holds the one instance; only the connection
// writes it, everyone else reads.
struct TEtatLiaison {
    bool OscilloNonBranche = true; // no instrument recognised on the link
    // What differs between the families: the identified instrument's, the
    // OX family's until one is recognised.
    const TFamille* famille = &FamilleDe(fOX);
    bool isMTX() const { return famille->dialecteMTX; } // MTX models and OX6 models
    bool quatreVoies = false;
    QByteArray IdentiteScope; // last reply to "*IDN?"
    QByteArray NomOscillo;    // model name for the title and the file header
};
