#include "platform/atomic_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "platform/system_error.h"

namespace
{

constexpr int kLiensAuPlus = 40; // the kernel's own limit on a chain of links
constexpr int kEssaisDeNom = 100;

QByteArray Dossier(const QByteArray& chemin)
{
    const qsizetype barre = chemin.lastIndexOf('/');
    if (barre < 0) return QByteArrayLiteral(".");
    return barre == 0 ? QByteArrayLiteral("/") : chemin.left(barre);
}

// Hidden, and holding the id of the process that saves, so that a file left
// by a killed save can be told from one another save is still writing.
QByteArray PrefixeTemporaire(const QByteArray& cible)
{
    return '.' + cible.mid(cible.lastIndexOf('/') + 1) + ".kovalt-";
}

QByteArray NomTemporaire(const QByteArray& cible)
{
    return Dossier(cible) + '/' + PrefixeTemporaire(cible) + QByteArray::number(::getpid()) + '-' +
           QByteArray::number(QRandomGenerator::global()->generate(), 36);
}

// The file a name stands for.
struct TCible {
    QByteArray chemin;
    bool ouvert = false; // a name the kernel gives an open file: nothing to write beside
};

bool DansProc(const QByteArray& lien)
{
    struct statfs fs {
    };
    return ::statfs(Dossier(lien).constData(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

// Follows the links: a link is kept and its target saved. /dev/stdout leads
// to /proc/self/fd/1, whose "target" (a pipe, a deleted file) is no path to
// follow. A loop of links leaves the name as it is.
TCible Cible(const QByteArray& chemin)
{
    QByteArray nom = chemin;
    for (int n = 0; n < kLiensAuPlus; ++n) {
        char lu[PATH_MAX];
        const ssize_t taille = ::readlink(nom.constData(), lu, sizeof lu);
        if (taille < 0 || std::size_t(taille) == sizeof lu) return {nom};
        if (DansProc(nom)) return {nom, true};
        const QByteArray suite(lu, taille);
        nom = suite.startsWith('/') ? suite : Dossier(nom) + '/' + suite;
    }
    return {chemin};
}

bool EcritTout(int fd, TMorceaux morceaux)
{
    for (const QByteArrayView octets : morceaux) {
        for (qsizetype fait = 0; fait < octets.size();) {
            const ssize_t n = ::write(fd, octets.data() + fait, size_t(octets.size() - fait));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            fait += n;
        }
    }
    return true;
}

// While it lives, a pipe whose reader has gone fails the write (EPIPE)
// instead of ending the program with whatever it holds.
class TSansSigpipe
{
public:
    TSansSigpipe()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &pipe_, &avant_);
    }
    ~TSansSigpipe()
    {
        const timespec aussitot{};
        if (!sigismember(&avant_, SIGPIPE))
            while (::sigtimedwait(&pipe_, nullptr, &aussitot) > 0) {
            }
        ::pthread_sigmask(SIG_SETMASK, &avant_, nullptr);
    }
    TSansSigpipe(const TSansSigpipe&) = delete;
    TSansSigpipe& operator=(const TSansSigpipe&) = delete;

private:
    sigset_t pipe_{};
    sigset_t avant_{};
};

// A device, a pipe, an open file: there is nothing to replace. A named pipe
// nobody reads refuses at once (ENXIO) rather than freezing the window.
int EcritEnPlace(const QByteArray& chemin, TMorceaux morceaux, bool ajoute)
{
    const TSansSigpipe garde;
    const int fd = ::open(chemin.constData(),
                          O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | (ajoute ? O_APPEND : 0));
    if (fd < 0) return errno;
    int pourquoi = 0;
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 || !EcritTout(fd, morceaux))
        pourquoi = errno;
    if (::close(fd) != 0 && pourquoi == 0) pourquoi = errno;
    return pourquoi;
}

// Temporary files of cible whose process is gone: a save killed before its
// rename, where no unnamed file could be made.
void RetireRestes(const QByteArray& cible)
{
    DIR* dossier = ::opendir(Dossier(cible).constData());
    if (!dossier) return;
    const QByteArray prefixe = PrefixeTemporaire(cible);
    while (const dirent* e = ::readdir(dossier)) {
        const QByteArray nom(e->d_name);
        if (!nom.startsWith(prefixe)) continue;
        const QByteArray reste = nom.mid(prefixe.size());
        bool lu = false;
        const pid_t pid = reste.left(reste.indexOf('-')).toInt(&lu);
        if (lu && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(dossier), e->d_name, 0);
    }
    ::closedir(dossier);
}

// A new named file beside cible; -1 with errno on failure.
int CreeTemporaire(const QByteArray& cible, mode_t mode, QByteArray* temporaire)
{
    for (int essai = 0; essai < kEssaisDeNom; ++essai) {
        *temporaire = NomTemporaire(cible);
        const int fd =
            ::open(temporaire->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    temporaire->clear();
    return -1;
}

// Gives the whole unnamed file a temporary name beside cible.
bool Nomme(int fd, const QByteArray& cible, QByteArray* temporaire)
{
    const QByteArray ouvert = "/proc/self/fd/" + QByteArray::number(fd);
    for (int essai = 0; essai < kEssaisDeNom; ++essai) {
        *temporaire = NomTemporaire(cible);
        if (::linkat(AT_FDCWD, ouvert.constData(), AT_FDCWD, temporaire->constData(),
                     AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST) break;
    }
    temporaire->clear();
    return false;
}

// Fills the new file; a file it replaces lends it its mode, and until then
// only we can read it.
bool Remplit(int fd, TMorceaux morceaux, const struct stat* remplace)
{
    return EcritTout(fd, morceaux) && (!remplace || ::fchmod(fd, remplace->st_mode & 07777) == 0) &&
           ::fsync(fd) == 0;
}

int Remplace(const QByteArray& cible, TMorceaux morceaux, const struct stat* remplace)
{
    RetireRestes(cible);
    const mode_t mode = remplace ? 0600 : 0666;
    QByteArray temporaire;
    int fd = ::open(Dossier(cible).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    const bool sansNom = fd >= 0;
    // File systems without unnamed files (FAT on a USB stick) say so either way.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR))
        fd = CreeTemporaire(cible, mode, &temporaire);
    if (fd < 0) return errno;
    int pourquoi = Remplit(fd, morceaux, remplace) ? 0 : errno;
    if (pourquoi == 0 && sansNom && !Nomme(fd, cible, &temporaire)) pourquoi = errno;
    if (::close(fd) != 0 && pourquoi == 0) pourquoi = errno;
    if (pourquoi == 0 && ::rename(temporaire.constData(), cible.constData()) != 0) pourquoi = errno;
    if (pourquoi != 0 && !temporaire.isEmpty()) ::unlink(temporaire.constData());
    return pourquoi;
}

} // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const QByteArrayView tout(bytes);
    return WriteFileAtomically(path, TMorceaux(&tout, 1), error);
}

bool WriteFileAtomically(const QString& path, TMorceaux morceaux, QString* error)
{
    const TCible cible = Cible(QFile::encodeName(path));
    struct stat existant {
    };
    const bool existe = ::stat(cible.chemin.constData(), &existant) == 0;
    const bool regulier = existe && S_ISREG(existant.st_mode);
    const int pourquoi = existe && (cible.ouvert || !regulier)
                             ? EcritEnPlace(cible.chemin, morceaux, regulier)
                             : Remplace(cible.chemin, morceaux, existe ? &existant : nullptr);
    if (pourquoi == 0) return true;
    if (error) *error = SystemMessage(pourquoi);
    return false;
}
