#include "platform/port_access.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

TAccesPort AccesPort(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return apLibre;
    }
    switch (errno) {
    case EACCES:
    case EPERM:
        return apRefuse;
    case EBUSY: // a tty another program put in exclusive mode
        return apOccupe;
    default:
        return apAbsent;
    }
}
