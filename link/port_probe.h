#pragma once

#include <QString>

// The display name of port n: "COM" and n, e.g. COM3.
QString NomPortCom(quint16 n);

// Port n exists and can be opened read-write now. A port held open by another
// program (busy) counts as present, so the user sees it and gets the
// connection's own error message when it cannot be used.
bool PortComPresent(int n);
