#pragma once

#include <QString>
#include <array>

// The link settings and the channel names kept from one run to the next, in
// the settings file next to the program and in the user's registry.
struct TParametres {
    int numero = 1;        // serial port number (COM1 is 1)
    qint32 vitesse = 9600; // bits per second
    bool withCLS = false;
    int handshake = 0; // ThandShake ordinal, kept as read
    std::array<QString, 4> noms{"V1", "V2", "V3", "V4"};
    std::array<QString, 4> signifs;
};

// Registry first, then the file: the file wins where it has an entry. For
// the speed, "*CLS" and the handshake a missing file entry keeps the
// registry's value; the port number and the names fall back to the built-in
// defaults. Each phase is guarded on its own and fails silently.
TParametres LitParametres();
void LitParametresRegistre(TParametres& p);
void LitParametresIni(TParametres& p);

// The file, then the registry; each phase guarded on its own and silent.
void EcritParametres(const TParametres& p);
