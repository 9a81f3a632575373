#pragma once

#include <QByteArray>
#include <array>

#include "link/instrument_family.h"

// Flow control of the link, stored by ordinal in the settings.
enum ThandShake { hXON = 0, hDTR = 1, hNone = 2 };

// The line speeds the program offers, in the order of the port dialog.
inline constexpr std::array<qint32, 4> kVitesses{9600, 19200, 38400, 57600};

// What the program knows of the instrument on the line, and the user's link
// settings; nothing else lives here. The main window (or kovalt-acq) holds
// the one instance. Only the connection writes the identification; only the
// settings' owner (the main window loading them, the port dialog editing
// them, kovalt-acq from its command line) writes the settings; everyone
// else reads.
struct TEtatLiaison {
    // Identification (set by the connection).
    bool OscilloNonBranche = true; // no instrument recognised on the link
    // What differs between the families: the identified instrument's, the
    // OX family's until one is recognised.
    const TFamille* famille = &FamilleDe(fOX);
    bool isMTX() const { return famille->dialecteMTX; } // MTX models and OX6 models
    bool quatreVoies = false;
    QByteArray IdentiteScope; // last reply to "*IDN?"
    QByteArray NomOscillo;    // model name for the title and the file header

    // Live link settings (loaded and saved by the settings store).
    bool withCLS = false;
    ThandShake HandShake = hXON;
};
