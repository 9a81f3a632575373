#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "file_size_limit.h"
#include "platform/atomic_file.h"
#include "platform/system_error.h"
#include "support/test_env.h"

namespace
{

QByteArray Nom(const QString& path)
{
    return QFile::encodeName(path);
}

struct stat Etat(const QString& path)
{
    struct stat s {
    };
    ::lstat(Nom(path).constData(), &s);
    return s;
}

mode_t Mode(const QString& path)
{
    return Etat(path).st_mode & 07777;
}

// Everything in the folder, hidden files included.
QStringList Contenu(const QString& dossier)
{
    return QDir(dossier).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Reads what is waiting at fd, without blocking.
QByteArray Disponible(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    QByteArray lu;
    char morceau[4096];
    for (ssize_t n; (n = ::read(fd, morceau, sizeof morceau)) > 0;) lu.append(morceau, n);
    return lu;
}

TEST(AtomicFile, ReplacesTheTargetOfALinkAndKeepsTheModeOfWhatItReplaces)
{
    const QString dossier = testenv::FreshDir(QStringLiteral("atomique"));
    const QString neuf = dossier + QStringLiteral("/neuf.txt");
    const mode_t masque = ::umask(022);
    EXPECT_TRUE(WriteFileAtomically(neuf, "un"));
    ::umask(masque);
    EXPECT_EQ(testenv::ReadFile(neuf), "un");
    EXPECT_EQ(Mode(neuf), 0644u);

    ::chmod(QFile::encodeName(neuf).constData(), 0640);
    const ino_t avant = Etat(neuf).st_ino;
    EXPECT_TRUE(WriteFileAtomically(neuf, "deux"));
    EXPECT_EQ(testenv::ReadFile(neuf), "deux");
    EXPECT_EQ(Mode(neuf), 0640u);
    EXPECT_NE(Etat(neuf).st_ino, avant); // a new file, not the old one rewritten

    const QString lien = dossier + QStringLiteral("/lien.txt");
    ASSERT_TRUE(QFile::link(neuf, lien));
    EXPECT_TRUE(WriteFileAtomically(lien, "trois"));
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    EXPECT_EQ(testenv::ReadFile(neuf), "trois");
    EXPECT_EQ(Contenu(dossier), (QStringList{"lien.txt", "neuf.txt"}));
}

TEST(AtomicFile, AFailureLeavesTheOldFileAndNoTemporaryAndSaysWhy)
{
    const QString dossier = testenv::FreshDir(QStringLiteral("plein"));
    const QString chemin = dossier + QStringLiteral("/f.txt");
    testenv::WriteFile(chemin, "ancien");
    QString raison;
    {
        const TFileSizeLimit plein(4);
        EXPECT_FALSE(WriteFileAtomically(chemin, "beaucoup trop long", &raison));
    }
    EXPECT_EQ(raison, SystemMessage(EFBIG));
    EXPECT_EQ(testenv::ReadFile(chemin), "ancien");
    EXPECT_EQ(Contenu(dossier), QStringList{"f.txt"});
}

// What exists and is no regular file is written where it is: replacing it
// by a file would turn a device or a pipe into a file nobody reads.
TEST(AtomicFile, WhatIsNotARegularFileIsWrittenInPlaceAndNeverReplaced)
{
    const QByteArray octets = "t\tCH1\r\n0\t1,5\r\n";
    struct TCas {
        const char* cas;
        // Makes the target at path; gives the fd whose reader sees the bytes, if any.
        std::function<std::optional<int>(const QString& path)> prepare;
        mode_t genre; // of what path leads to, afterwards
        int erreur;   // 0: the save succeeds
        bool appareil = false;
    };
    const TCas table[] = {
        {"named pipe",
         [](const QString& p) -> std::optional<int> {
             ::mkfifo(Nom(p).constData(), 0600);
             return ::open(Nom(p).constData(), O_RDONLY | O_NONBLOCK);
         },
         S_IFIFO, 0},
        {"link to a named pipe",
         [](const QString& p) -> std::optional<int> {
             ::mkfifo(Nom(p + ".fifo").constData(), 0600);
             QFile::link(p + ".fifo", p);
             return ::open(Nom(p).constData(), O_RDONLY | O_NONBLOCK);
         },
         S_IFIFO, 0},
        {"named pipe nobody reads",
         [](const QString& p) -> std::optional<int> {
             ::mkfifo(Nom(p).constData(), 0600);
             return std::nullopt;
         },
         S_IFIFO, ENXIO},
        {"null device",
         [](const QString& p) -> std::optional<int> {
             ::mknod(Nom(p).constData(), S_IFCHR | 0666, ::makedev(1, 3));
             return std::nullopt;
         },
         S_IFCHR, 0, true},
        {"full device, as a full disk",
         [](const QString& p) -> std::optional<int> {
             ::mknod(Nom(p).constData(), S_IFCHR | 0666, ::makedev(1, 7));
             return std::nullopt;
         },
         S_IFCHR, ENOSPC, true},
        {"socket",
         [](const QString& p) -> std::optional<int> {
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un adresse{};
             adresse.sun_family = AF_UNIX;
             std::strncpy(adresse.sun_path, Nom(p).constData(), sizeof adresse.sun_path - 1);
             ::bind(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse);
             ::close(s);
             return std::nullopt;
         },
         S_IFSOCK, ENXIO},
        {"folder",
         [](const QString& p) -> std::optional<int> {
             QDir().mkpath(p);
             return std::nullopt;
         },
         S_IFDIR, EISDIR},
    };
    for (const TCas& c : table) {
        SCOPED_TRACE(c.cas);
        if (c.appareil && ::geteuid() != 0) continue; // only root makes device nodes
        // Short: a socket's name must fit in sun_path.
        const QString dossier = testenv::FreshDir(QStringLiteral("n"));
        const QString chemin = dossier + QStringLiteral("/sortie");
        const std::optional<int> lecteur = c.prepare(chemin);
        const QStringList avant = Contenu(dossier);
        QString raison;
        EXPECT_EQ(WriteFileAtomically(chemin, octets, &raison), c.erreur == 0)
            << raison.toStdString();
        EXPECT_EQ(raison, c.erreur ? SystemMessage(c.erreur) : QString());
        struct stat apres {
        };
        ::stat(Nom(chemin).constData(), &apres);
        EXPECT_EQ(apres.st_mode & S_IFMT, c.genre);
        EXPECT_EQ(Contenu(dossier), avant);
        if (lecteur) {
            EXPECT_EQ(Disponible(*lecteur), octets);
            ::close(*lecteur);
        }
    }
}

// A reader that leaves half-way fails the save; it does not end the program
// (SIGPIPE) with the measurements it holds.
TEST(AtomicFile, AReaderThatLeavesFailsTheSaveAndEndsNothing)
{
    const QString tube = testenv::FreshDir(QStringLiteral("parti")) + QStringLiteral("/tube");
    ASSERT_EQ(::mkfifo(Nom(tube).constData(), 0600), 0);
    const int lecteur = ::open(Nom(tube).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(lecteur, 0);
    std::thread depart([lecteur] {
        // Gone once the save has begun to write, and before it has written all.
        for (int attente = 0; ::ioctl(lecteur, FIONREAD, &attente) == 0 && attente == 0;)
            ::usleep(1000);
        ::close(lecteur);
    });
    QString raison;
    EXPECT_FALSE(WriteFileAtomically(tube, QByteArray(1 << 20, 'x'), &raison));
    depart.join();
    EXPECT_EQ(raison, SystemMessage(EPIPE));
}

// /dev/stdout is a link to /proc/self/fd/1, as /dev/fd/N is to
// /proc/self/fd/N: the save goes to the open file itself, after what it
// holds, whether a pipe or a regular file opened for appending.
TEST(AtomicFile, ANameOfAnOpenFileTakesTheBytesAsStandardOutputWould)
{
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    EXPECT_TRUE(WriteFileAtomically(QStringLiteral("/dev/fd/%1").arg(tube[1]), "par le tube"));
    ::close(tube[1]);
    EXPECT_EQ(Disponible(tube[0]), "par le tube");
    ::close(tube[0]);

    const QString dossier = testenv::FreshDir(QStringLiteral("ouvert"));
    const QString journal = testenv::WriteFile(dossier + QStringLiteral("/journal"), "avant\n");
    const ino_t inode = Etat(journal).st_ino;
    const int fd = ::open(Nom(journal).constData(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(WriteFileAtomically(QStringLiteral("/proc/self/fd/%1").arg(fd), "après\n"));
    ::close(fd);
    EXPECT_EQ(testenv::ReadFile(journal), "avant\naprès\n");
    EXPECT_EQ(Etat(journal).st_ino, inode);
    EXPECT_EQ(Contenu(dossier), QStringList{"journal"});
}

// Saves of 4 MB killed at random moments: the file is always whole (old or
// new), and once the next save has run no temporary file is left.
TEST(AtomicFile, ASaveKilledHalfWayLeavesTheOldFileAndNoTemporary)
{
    const QString dossier = testenv::FreshDir(QStringLiteral("tue"));
    const QString chemin = dossier + QStringLiteral("/mesure.rw3");
    const QByteArray ancien = "ancien";
    const QByteArray neuf(4 << 20, 'x');
    testenv::WriteFile(chemin, ancien);
    for (int coup = 0; coup < 12; ++coup) {
        const pid_t enfant = ::fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            for (;;) WriteFileAtomically(chemin, neuf);
        }
        ::usleep(useconds_t(2000 + 3000 * coup));
        ::kill(enfant, SIGKILL);
        ::waitpid(enfant, nullptr, 0);
        const QByteArray lu = testenv::ReadFile(chemin);
        EXPECT_TRUE(lu == ancien || lu == neuf) << coup << ": " << lu.size() << " bytes";
    }
    EXPECT_TRUE(WriteFileAtomically(chemin, ancien));
    EXPECT_EQ(Contenu(dossier), QStringList{"mesure.rw3"});
}

// Where no unnamed file can be made (FAT), a named one stands in; the next
// save of that file removes those whose process has gone, and only those.
TEST(AtomicFile, TheNextSaveRemovesTemporaryFilesOfKilledSavesOnly)
{
    const QString dossier = testenv::FreshDir(QStringLiteral("restes"));
    const QString chemin = dossier + QStringLiteral("/mesure.rw3");
    const pid_t parti = ::fork();
    if (parti == 0) ::_exit(0);
    ::waitpid(parti, nullptr, 0);
    const QString mort = dossier + QStringLiteral("/.mesure.rw3.kovalt-%1-k3x9").arg(parti);
    const QString vivant = dossier + QStringLiteral("/.mesure.rw3.kovalt-%1-a1b2").arg(::getpid());
    const QString autre = dossier + QStringLiteral("/.autre.rw3.kovalt-%1-k3x9").arg(parti);
    for (const QString& f : {mort, vivant, autre}) testenv::WriteFile(f, "reste");
    EXPECT_TRUE(WriteFileAtomically(chemin, "neuf"));
    EXPECT_EQ(Contenu(dossier), (QStringList{QFileInfo(autre).fileName(),
                                             QFileInfo(vivant).fileName(), "mesure.rw3"}));
}

} // namespace
