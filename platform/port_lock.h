#pragma once

#include <QString>
#include <QtGlobal>

// The lock file programs take on a serial device before they open it, UUCP
// style: "LCK.." and the device's name under /dev with '/' as '_'
// (/var/lock/LCK..ttyUSB0, LCK..pts_3), holding the process id of its
// holder in decimal on its first line. The name is the device's own, links
// resolved, so every path to a device (a /dev/serial/by-id link, an entry
// of [Ports]) meets the same lock; it is the one Qt's serial port takes for
// that path.

struct TDetenteur {
    qint64 pid = 0;
    QString programme;   // its process name; empty when the system does not say
    QString utilisateur; // the account it runs as, by name when it has one
};

enum TEtatVerrou {
    evLibre,  // no lock file
    evPerime, // its process is gone, or it names none: stale
    evTenu,   // a live process holds it
};

struct TVerrou {
    TEtatVerrou etat = evLibre;
    QString fichier; // the lock file, empty when no folder takes lock files
    TDetenteur detenteur;
};

// The device a path leads to: links resolved, the path itself when it leads
// nowhere.
QString AppareilDe(const QString& path);

// The lock of the device that path leads to, as it stands now.
TVerrou LitVerrou(const QString& path);

// Removes a stale lock; false when it stays, as another account's does in a
// folder where only its owner may remove it.
bool OteVerrouPerime(const QString& fichier);

// "minicom, processus 4242 de paul", for the messages that name a holder.
QString TexteDetenteur(const TDetenteur& d);
