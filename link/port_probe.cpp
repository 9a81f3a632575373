#include "link/port_probe.h"

#include "platform/com_ports.h"
#include "platform/port_access.h"

bool PortComPresent(const TComPortTable& ports, int n)
{
    if (n <= 0) return false;
    const QString path = ports.DevicePath(n);
    // A port refused to this user or held by another program is there all
    // the same: the connection tries it and tells the user what to do.
    return !path.isEmpty() && AccesPort(path) != apAbsent;
}
