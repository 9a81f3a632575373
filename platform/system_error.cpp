#include "platform/system_error.h"

#include <cstring>

QString SystemMessage(int errnum)
{
    char buffer[256];
    // The GNU strerror_r: it returns the text, in the buffer or not.
    return QString::fromLocal8Bit(::strerror_r(errnum, buffer, sizeof buffer));
}
