#pragma once

#include <QString>

// What opening a serial device for reading and writing gives now, tried with
// a real open that is closed at once.
enum TAccesPort {
    apLibre,  // it opened
    apRefuse, // it is there, but the user may not open it (not in its group)
    apOccupe, // it is there, held in exclusive use by another program
    apAbsent, // any other failure: no such device, or no line behind it
};

TAccesPort AccesPort(const QString& path);
