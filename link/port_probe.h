#pragma once

#include <QString>

class TComPortTable;

// The display name of port n: "COM" and n, e.g. COM3; the device's path for
// a port given by its path (kovalt-acq --port PATH).
QString NomPortCom(const TComPortTable& ports, quint16 n);

// Port n of ports exists and can be opened read-write now. A port this user
// may not open (outside the dialout group) or that another program holds
// counts as present, so the user sees it and the connection says what
// stands in the way.
bool PortComPresent(const TComPortTable& ports, int n);
