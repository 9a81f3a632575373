#include "platform/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system_error.h"

namespace
{

// The file a name stands for: a symbolic link is kept and its target
// replaced. A loop of links leaves the name as it is.
QString Target(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth) info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

// A new file beside target with the given mode (under the umask); -1 with
// errno on failure.
int CreateBeside(const QByteArray& target, mode_t mode, QByteArray* temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd =
            ::open(temporary->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += n;
    }
    return true;
}

// Fills the new file; a file it replaces lends it its mode, and until then
// only we can read it.
bool Fill(int fd, const QByteArray& bytes, const struct stat* replaced)
{
    return WriteAll(fd, bytes) && (!replaced || ::fchmod(fd, replaced->st_mode & 07777) == 0) &&
           ::fsync(fd) == 0;
}

} // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const QByteArray target = QFile::encodeName(Target(path));
    struct stat old {
    };
    const bool replaces = ::stat(target.constData(), &old) == 0;
    QByteArray temporary;
    const int fd = CreateBeside(target, replaces ? 0600 : 0666, &temporary);
    int why = 0;
    const auto fail = [&why] {
        why = errno;
        return false;
    };
    bool ok = (fd >= 0 && Fill(fd, bytes, replaces ? &old : nullptr)) || fail();
    if (fd >= 0 && ::close(fd) != 0 && ok) ok = fail();
    if (ok && ::rename(temporary.constData(), target.constData()) != 0) ok = fail();
    if (ok) return true;
    if (fd >= 0) ::unlink(temporary.constData());
    if (error) *error = SystemMessage(why);
    return false;
}
