#pragma once

#include <QString>

// The display name of port n: "COM" and n, e.g. COM3; the device's path for
// a port given by its path (kovalt-acq --port PATH).
QString NomPortCom(quint16 n);

// Port n exists and can be opened read-write now. A port this user may not
// open (outside the dialout group) or that another program holds counts as
// present, so the user sees it and the connection says what stands in the way.
bool PortComPresent(int n);
