/*
 * Opens a pseudo-terminal master and its slave, keeps both descriptors for the object's life and
 * reports the speed set on the slave side. The constructor must grant and unlock the slave before
 * it can open it by path. Any failed step ends in an exception that carries the system's error
 * text.
 */
#include "sim/pty_pair.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace sim
{

namespace
{

[[noreturn]] void Fail(const char* what)
{
    throw std::runtime_error(std::string("pseudo-terminal: ") + what + ": " + std::strerror(errno));
}

void MakeRaw(int fd)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0) Fail("tcgetattr");
    cfmakeraw(&t);
    if (tcsetattr(fd, TCSANOW, &t) != 0) Fail("tcsetattr");
}

} // namespace

PtyPair::PtyPair()
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) Fail("posix_openpt");
    try {
        if (grantpt(master_) != 0) Fail("grantpt");
        if (unlockpt(master_) != 0) Fail("unlockpt");
        std::array<char, 128> name{};
        if (ptsname_r(master_, name.data(), name.size()) != 0) Fail("ptsname");
        slavePath_ = name.data();
        // The thread multiplexes the master with poll and must never block on it.
        if (fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK) != 0) Fail("fcntl");
        slave_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave_ < 0) Fail("open slave");
        // Echo would send the instrument's own replies back to it as commands.
        MakeRaw(slave_);
    } catch (...) {
        // A constructor that throws gets no destructor call, so what is already open is closed
        // here.
        if (slave_ >= 0) close(slave_);
        close(master_);
        throw;
    }
}

PtyPair::~PtyPair()
{
    close(slave_);
    HangUp();
}

void PtyPair::HangUp()
{
    if (master_ >= 0) close(master_);
    // The destructor calls HangUp again; -1 keeps it from closing a descriptor number that may
    // since belong to something else.
    master_ = -1;
}

int PtyPair::LineSpeed() const
{
    termios t{};
    // Terminal settings belong to the device, not to a descriptor, so this one sees what the
    // program set through its own.
    if (tcgetattr(slave_, &t) != 0) return 9600;
    switch (cfgetospeed(&t)) {
    case B1200:
        return 1200;
    case B2400:
        return 2400;
    case B4800:
        return 4800;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    case B230400:
        return 230400;
    case B460800:
        return 460800;
    // Takes in B9600 and every speed not listed.
    default:
        return 9600;
    }
}

} // namespace sim
