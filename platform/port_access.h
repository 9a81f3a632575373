#pragma once

#include <QString>
#include <optional>

// What opening a serial device for reading and writing gives now, tried with
// a real open that is closed at once.
enum TAccesPort {
    apLibre,  // it opened
    apRefuse, // it is there, but the user may not open it (not in its group)
    apOccupe, // it is there, held in exclusive use by another program
    apAbsent, // any other failure: no such device, or no line behind it
};

TAccesPort AccesPort(const QString& path);

// Who may open a device: its owner, group and mode, and whether this process
// is in its group.
struct TDroitsPort {
    QString proprietaire;        // by name, by number when it has none
    QString groupe;              // likewise
    QString mode;                // as ls writes it: "crw-rw----"
    bool groupeLitEcrit = false; // the group may read and write it
    bool membreDuGroupe = false; // this process belongs to that group
};

// Nothing when the device cannot be looked at.
std::optional<TDroitsPort> DroitsPort(const QString& path);
