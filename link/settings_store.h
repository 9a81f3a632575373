#pragma once

#include <QString>
#include <array>

#include "link/link_settings.h"

// The link settings and the channel names kept from one run to the next, in
// the settings file next to the program and in the user's registry; nothing
// else lives here. The settings store fills it and writes it back; the main
// window and kovalt-acq copy it into their live settings and out again.
struct TParametres {
    int numero = 1;           // serial port number (COM1 is 1)
    qint32 vitesse = 9600;    // bits per second
    TReglagesLiaison liaison; // "*CLS" at start-up, the handshake
    std::array<QString, 4> noms{"V1", "V2", "V3", "V4"};
    std::array<QString, 4> signifs;
};

// Registry first, then the file: the file wins where it has an entry. For
// the speed, "*CLS" and the handshake a missing file entry keeps the
// registry's value; the port number and the names fall back to the built-in
// defaults. A port number, speed or handshake off its set (port 1 to 65535,
// the offered speeds, the three handshakes) counts as missing, so nothing
// out of range is used or written back. Each phase is guarded on its own:
// a file that is there but cannot be read leaves the registry's values and
// its name and the system's reason in *illisible, for whoever can say so.
TParametres LitParametres(QString* illisible = nullptr);
void LitParametresRegistre(TParametres& p);
void LitParametresIni(TParametres& p);

// The file, then the registry, each phase guarded on its own; the file is
// written once: whole, or not at all. Empty when both were written, else
// the message for the user: each store that failed, its file and why.
QString EcritParametres(const TParametres& p);
