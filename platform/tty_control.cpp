/*
 * Sets software flow control on a tty, sends its stop and start characters, and detects a hang-up.
 * The descriptor remains the caller's to open and close.
 */
#include "platform/tty_control.h"

#include <cerrno>
#include <poll.h>
#include <termios.h>

namespace
{

constexpr cc_t kXon = 0x11;
constexpr cc_t kXoff = 0x13;

} // namespace

bool SetSoftwareFlow(int fd, bool receiveSide, bool sendSide)
{
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) return false;
    // Cleared first, so passing false for a side turns it off.
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (receiveSide) tio.c_iflag |= IXOFF;
    if (sendSide) tio.c_iflag |= IXON;
    tio.c_cc[VSTART] = kXon;
    tio.c_cc[VSTOP] = kXoff;
    return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

bool SendFlowStop(int fd)
{
    // TCIOFF transmits the stop character; TCOOFF would suspend our own output instead.
    return ::tcflow(fd, TCIOFF) == 0;
}

bool SendFlowStart(int fd)
{
    return ::tcflow(fd, TCION) == 0;
}

bool TtyHungUp(int fd)
{
    pollfd p{fd, POLLIN, 0};
    int n;
    // The zero timeout makes this a probe that does not wait; a signal only causes another try.
    do n = ::poll(&p, 1, 0);
    while (n < 0 && errno == EINTR);
    if (n < 0) return true;
    return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}
