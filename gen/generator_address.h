#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// The three ways to a generator.
enum TVoieGen : quint8 {
    vgSerie,  // a serial port: "COMn" through the settings' [Ports] map, or a tty path
    vgUsbtmc, // a USB test-and-measurement device, read and written as a file
    vgReseau, // a LAN socket
};

inline constexpr quint16 kPortReseauGen = 5025;

struct TAdresseGen {
    TVoieGen voie = vgSerie;
    QString chemin; // vgSerie: "COMn" or the tty's path; vgUsbtmc: the device
    QString hote;   // vgReseau
    quint16 port = kPortReseauGen;
};

// What the user typed: "tcp://HOST[:PORT]" (an IPv6 address in brackets),
// a path starting "/dev/usbtmc", "COMn", or any other absolute path (a
// tty). Nothing for anything else, an empty host or a port that is no
// number from 1 to 65535.
std::optional<TAdresseGen> LitAdresseGen(const QString& texte);
// The address as the user typed it, for messages and settings.
QString TexteAdresseGen(const TAdresseGen& adresse);

// The USB test-and-measurement devices present now.
QStringList PeripheriquesUsbtmc();
