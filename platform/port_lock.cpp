/*
 * Finds the lock file of a serial device and tells whether it is absent, stale or held. LitVerrou
 * leads: it resolves the path, locates the file, reads the process id, probes that process and, if
 * it lives, looks up its name and account. Nothing is cached, so an answer holds only for the
 * moment of the call. OteVerrouPerime removes the file it is given without looking at its state,
 * so pass it only a lock just found evPerime.
 */
#include "platform/port_lock.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cerrno>
#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The folders Qt's serial port looks in, in its order: the first readable
// one that holds the file or may take it is where the lock is.
constexpr std::array<const char*, 8> kDossiersVerrou{
    "/var/lock", "/etc/locks", "/var/spool/locks",  "/var/spool/uucp",
    "/tmp",      "/var/tmp",   "/var/lock/lockdev", "/run/lock"};

QString NomVerrou(const QString& appareil)
{
    // "/dev/pts/3" loses its first five characters and gives "LCK..pts_3".
    QString nom = appareil.startsWith(u"/dev/") ? appareil.mid(5) : appareil;
    return QStringLiteral("LCK..") + nom.replace(u'/', u'_');
}

QString FichierVerrou(const QString& appareil)
{
    const QString nom = NomVerrou(appareil);
    for (const char* d : kDossiersVerrou) {
        const QString dossier = QString::fromLatin1(d);
        const QFileInfo info(dossier);
        if (!info.isReadable()) continue;
        const QString fichier = dossier + u'/' + nom;
        // An existing file counts even in a folder this user cannot write, so a lock taken by
        // another account is still seen there.
        if (QFile::exists(fichier) || info.isWritable()) return fichier;
    }
    return {};
}

// The first line's decimal number, blanks around it allowed: the UUCP form
// ("      4242") and Qt's ("4242", then its program and host) alike.
qint64 PidDuVerrou(const QString& fichier)
{
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    bool ok = false;
    // Reads at most 64 bytes, however long the line. An empty or non-numeric line clears ok and
    // gives 0, which LitVerrou takes as stale.
    const qint64 pid = f.readLine(64).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

bool Vivant(qint64 pid)
{
    // Signal 0 delivers nothing and only tests that the process exists; EPERM means it does, under
    // another account. The pid must be positive, since kill reads 0 and negative numbers as
    // process groups.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

TDetenteur Detenteur(qint64 pid)
{
    TDetenteur d;
    d.pid = pid;
    const QString proc = QStringLiteral("/proc/%1").arg(pid);
    QFile comm(proc + QStringLiteral("/comm"));
    if (comm.open(QIODevice::ReadOnly))
        d.programme = QString::fromLocal8Bit(comm.readAll().trimmed());
    struct stat st {
    };
    // The owner of /proc/<pid> gives the account. If the process has ended meanwhile, the name and
    // account stay empty and only the pid is known.
    if (::stat(QFile::encodeName(proc).constData(), &st) == 0) {
        const passwd* pw = ::getpwuid(st.st_uid);
        d.utilisateur = pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(st.st_uid);
    }
    return d;
}

} // namespace

QString AppareilDe(const QString& path)
{
    const QString canonique = QFileInfo(path).canonicalFilePath();
    return canonique.isEmpty() ? path : canonique;
}

TVerrou LitVerrou(const QString& path)
{
    TVerrou v;
    v.fichier = FichierVerrou(AppareilDe(path));
    // The state stays evLibre here, while fichier may already name where the lock would go.
    if (v.fichier.isEmpty() || !QFileInfo::exists(v.fichier)) return v;
    const qint64 pid = PidDuVerrou(v.fichier);
    if (pid == 0 || !Vivant(pid)) {
        v.etat = evPerime;
        return v;
    }
    v.etat = evTenu;
    v.detenteur = Detenteur(pid);
    return v;
}

bool OteVerrouPerime(const QString& fichier)
{
    // A file already gone counts as removed.
    return ::unlink(QFile::encodeName(fichier).constData()) == 0 || errno == ENOENT;
}

QString TexteDetenteur(const TDetenteur& d)
{
    QString texte = d.programme.isEmpty() ? QStringLiteral("un autre programme") : d.programme;
    texte += QStringLiteral(", processus %1").arg(d.pid);
    if (!d.utilisateur.isEmpty()) texte += QStringLiteral(" de ") + d.utilisateur;
    return texte;
}
