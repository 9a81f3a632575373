/*
 * Shows through a file lock whether a host is running. The lock belongs to the open descriptor, so
 * the file's mere existence means nothing and it is left in place.
 */
#include "platform/dde/host_lock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/dde/folder.h"
#include "platform/message_loop.h"

namespace
{

int OpenLockFile(const QString& name)
{
    const QString folder = RuntimeFolder();
    if (folder.isEmpty()) return -1;
    const QByteArray path = QFile::encodeName(folder + u'/' + name + QStringLiteral(".lock"));
    // O_CLOEXEC keeps a started program from inheriting the descriptor, which would hold the lock
    // after the host's death.
    return ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}

} // namespace

bool HostLockHeld(const QString& name)
{
    const int fd = OpenLockFile(name);
    if (fd < 0) return false;
    // Shared, so that two probes at once do not take each other for a host.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd); // closing gives a taken lock back
    return held;
}

THostLock::~THostLock()
{
    if (fd_ >= 0) ::close(fd_);
}

bool THostLock::Acquire(int patienceMs)
{
    if (fd_ < 0) fd_ = OpenLockFile(name_);
    if (fd_ < 0) return false;
    const QDeadlineTimer deadline(patienceMs);
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (deadline.hasExpired()) return false;
        Sleep(5);
    }
    return true;
}
