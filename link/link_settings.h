#pragma once

#include <QtGlobal>
#include <array>

// Flow control of the link, stored by ordinal in the settings.
enum ThandShake { hXON = 0, hDTR = 1, hNone = 2 };

// The line speeds the program offers, in the order of the port dialog.
inline constexpr std::array<qint32, 4> kVitesses{9600, 19200, 38400, 57600};

// The user's live link settings besides the port and its speed, which the
// serial component keeps: whether a connection starts with "*CLS", and the
// flow control; nothing else lives here. The main window (or kovalt-acq)
// holds the one instance, filled from the settings store and saved back
// to it; the port dialog edits it (kovalt-acq's command line, in its
// place); the connection reads it, and nobody else.
struct TReglagesLiaison {
    bool withCLS = false;
    ThandShake HandShake = hXON;
};
