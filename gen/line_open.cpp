/*
 * Opens a serial port, a device file or a TCP connection and hands back a bare descriptor,
 * non-blocking and closed on exec. Until it is returned the descriptor has no owner, so each
 * failure after opening closes it before throwing. The serial path then sets up the terminal,
 * while the TCP path tries the resolved addresses in turn and keeps the event loop running during
 * each connection.
 */
#include "gen/line_open.h"

#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include "gen/generator_error.h"
#include "platform/message_loop.h"
#include "platform/system_error.h"

namespace
{

// Why a device that is there would not open, in the words of the serial port's messages.
QString RaisonOuverture(int erreur)
{
    switch (erreur) {
    case EACCES:
    case EPERM:
        return QStringLiteral("accès refusé");
    case EBUSY:
        return QStringLiteral("port utilisé par un autre programme");
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return QStringLiteral("périphérique absent");
    default:
        return SystemMessage(erreur);
    }
}

[[noreturn]] void EchecOuverture(const QString& nom, int erreur)
{
    throw EGenerateur(
        QStringLiteral("Ouverture impossible de %1 : %2").arg(nom, RaisonOuverture(erreur)));
}

// Termios speeds are constants, not necessarily the bit rates themselves, hence the table. B0
// marks a rate it does not hold; as a real setting it would hang up the line, so OuvreTty refuses
// it before opening anything. A vitesse of 0 is refused as well, so the caller must already have
// chosen a real rate.
speed_t Vitesse(qint32 bits)
{
    switch (bits) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    case 460800:
        return B460800;
    default:
        return B0;
    }
}

int Ouvre(const QString& chemin, const QString& nom)
{
    // O_NOCTTY keeps the port from becoming the process's controlling terminal, and O_NONBLOCK
    // also keeps open from waiting for a modem's carrier.
    const int fd =
        open(QFile::encodeName(chemin).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) EchecOuverture(nom, errno);
    return fd;
}

} // namespace

int OuvreTty(const QString& chemin, qint32 vitesse, const QString& nom)
{
    const speed_t v = Vitesse(vitesse);
    if (v == B0)
        throw EGenerateur(QStringLiteral("Vitesse %1 refusée sur %2").arg(vitesse).arg(nom));
    const int fd = Ouvre(chemin, nom);
    termios t{};
    if (tcgetattr(fd, &t) != 0) {
        close(fd);
        throw EGenerateur(QStringLiteral("%1 n'est pas une voie série").arg(nom));
    }
    cfmakeraw(&t);
    // CLOCAL ignores the modem control lines, so a cable without carrier detect works, and CREAD
    // enables the receiver. cfmakeraw has already set eight data bits and turned off echo and
    // newline translation.
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~(CRTSCTS | CSTOPB | PARENB);
    cfsetspeed(&t, v);
    if (tcsetattr(fd, TCSANOW, &t) != 0) {
        // Saved first, because close may overwrite errno.
        const int erreur = errno;
        close(fd);
        throw EGenerateur(
            QStringLiteral("Réglage impossible de %1 : %2").arg(nom, SystemMessage(erreur)));
    }
    // Nobody else (the oscilloscope's line by mistake) opens it while we talk.
    ioctl(fd, TIOCEXCL);
    // Drops bytes left from before the settings applied, which would otherwise be read as the
    // start of the first reply.
    tcflush(fd, TCIOFLUSH);
    return fd;
}

int OuvreFichier(const QString& chemin, const QString& nom)
{
    return Ouvre(chemin, nom);
}

int ConnecteTcp(const QString& hote, quint16 port, const QString& nom, QDeadlineTimer fin,
                const bool& arret)
{
    // Accepts IPv4 and IPv6, and takes the service as a number without looking up a name. The
    // lookup itself blocks, so fin and arret have no effect until it returns.
    addrinfo demande{};
    demande.ai_family = AF_UNSPEC;
    demande.ai_socktype = SOCK_STREAM;
    demande.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG;
    addrinfo* adresses = nullptr;
    const QByteArray service = QByteArray::number(port);
    const int resolution =
        getaddrinfo(hote.toUtf8().constData(), service.constData(), &demande, &adresses);
    if (resolution != 0)
        throw EGenerateur(QStringLiteral("Adresse inconnue %1 : %2")
                              .arg(nom, QString::fromLocal8Bit(gai_strerror(resolution))));
    // The error reported when fin has expired before a first attempt is made.
    int erreur = ETIMEDOUT;
    int fd = -1;
    // A descriptor that is still open at the end of a pass is the connected one and ends the loop.
    // All addresses share the one deadline, so a silent first address can use up the time of the
    // next.
    for (addrinfo* a = adresses; a && fd < 0 && !fin.hasExpired() && !arret; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            erreur = errno;
            continue;
        }
        if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            erreur = 0;
        } else if (errno != EINPROGRESS) {
            erreur = errno;
        } else {
            // The socket becomes writable when the attempt ends, whether it succeeded or failed;
            // SO_ERROR below tells which. The notifier's scope ends before close, so it never
            // watches a closed descriptor.
            QSocketNotifier connecte(fd, QSocketNotifier::Write);
            bool pret = false;
            QObject::connect(&connecte, &QSocketNotifier::activated, [&] { pret = true; });
            while (!pret && !fin.hasExpired() && !arret) WaitMessage(fin);
            // Stays ETIMEDOUT when the wait ended by deadline or stop; otherwise getsockopt
            // replaces it, with 0 for a connection made.
            erreur = ETIMEDOUT;
            socklen_t taille = sizeof erreur;
            if (pret) getsockopt(fd, SOL_SOCKET, SO_ERROR, &erreur, &taille);
        }
        if (erreur != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(adresses);
    // Tested before the connection error, so a stop is not reported as a time-out. A connection
    // completed just as the stop came is still returned.
    if (arret && fd < 0) throw EGenerateur({}, true);
    if (fd < 0)
        throw EGenerateur(
            QStringLiteral("Connexion impossible à %1 : %2").arg(nom, SystemMessage(erreur)));
    return fd;
}
