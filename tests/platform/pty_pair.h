#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <termios.h>
#include <unistd.h>

#include "platform/message_loop.h"

// A pseudo-terminal whose slave the port under test opens; the test plays
// the instrument on the master. A slave descriptor of its own keeps the pty's
// number taken until the pair goes, so no other test's pty gets it while the
// port under test still holds its lock file on that name.
class TPtyPair
{
public:
    TPtyPair()
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) {
            slave_ = QString::fromLocal8Bit(::ptsname(master_));
            keeper_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
        }
    }
    ~TPtyPair()
    {
        HangUp();
        if (keeper_ >= 0) ::close(keeper_);
    }
    TPtyPair(const TPtyPair&) = delete;
    TPtyPair& operator=(const TPtyPair&) = delete;

    QString SlavePath() const { return slave_; }

    void Write(const QByteArray& bytes) const
    {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(master_, bytes.constData() + done,
                                      static_cast<size_t>(bytes.size() - done));
            if (n > 0)
                done += n;
            else if (errno == EAGAIN)
                WaitMessage(QDeadlineTimer(5)); // let the port drain it
            else if (errno != EINTR)
                return;
        }
    }

    // What the port sent, gathered until `want` bytes came or ms passed,
    // serving the event loop meanwhile.
    QByteArray Read(qsizetype want, int ms = 1000) const
    {
        QByteArray got;
        const QDeadlineTimer deadline(ms);
        while (got.size() < want && !deadline.hasExpired()) {
            char buf[4096];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0)
                got.append(buf, n);
            else
                WaitMessage(QDeadlineTimer(5));
        }
        return got;
    }

    // The slave's settings, as the port left them.
    termios SlaveTermios() const
    {
        termios tio{};
        ::tcgetattr(master_, &tio);
        return tio;
    }

    // The instrument goes away: the slave side sees a hang-up.
    void HangUp()
    {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    int keeper_ = -1;
    QString slave_;
};

// Serves the event loop until cond holds or ms passed; the final verdict.
inline bool PumpUntil(const std::function<bool()>& cond, int ms = 2000)
{
    const QDeadlineTimer deadline(ms);
    while (!cond() && !deadline.hasExpired()) WaitMessage(QDeadlineTimer(5));
    return cond();
}
