#include "link/port_probe.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/com_ports.h"

QString NomPortCom(quint16 n)
{
    return QStringLiteral("COM%1").arg(n);
}

bool PortComPresent(int n)
{
    if (n <= 0) return false;
    const QString path = ComDevicePath(n);
    if (path.isEmpty()) return false;
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    // A tty held in exclusive mode by another program answers EBUSY: it is
    // there, and the connection will tell the user it cannot be used.
    return errno == EBUSY;
}
