/*
 * Carries bytes to and from a generator over a serial port, a USB device or a TCP socket behind
 * one interface. Ouvre makes the descriptor for the chosen way and hands it to a TLigneGen, which
 * closes it. A notifier calls Recoit to collect input in recus_, and Prend hands it over. Only the
 * USB way has a TLecteurMessages: input then comes from its Sortie, while writes still go to fd_.
 */
#include "gen/generator_line.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "gen/generator_error.h"
#include "gen/line_open.h"
#include "gen/message_reader.h"
#include "platform/com_ports.h"
#include "platform/message_loop.h"
#include "platform/system_error.h"

TLigneGen::TLigneGen(int fd, std::unique_ptr<TLecteurMessages> lecteur, QString nom)
    : fd_(fd), lecteur_(std::move(lecteur)), nom_(std::move(nom))
{
    const int lu = lecteur_ ? lecteur_->Sortie() : fd_;
    avis_ = new QSocketNotifier(lu, QSocketNotifier::Read, this);
    connect(avis_, &QSocketNotifier::activated, this, &TLigneGen::Recoit);
}

TLigneGen::~TLigneGen()
{
    // The notifier goes first, so that it never watches a descriptor already closed.
    delete avis_;
    lecteur_.reset();
    close(fd_);
}

// Reads until nothing is left, which needs a non-blocking descriptor: on a blocking one the last
// read would hold up the event loop.
void TLigneGen::Recoit()
{
    const int lu = lecteur_ ? lecteur_->Sortie() : fd_;
    char tampon[4096];
    for (;;) {
        const ssize_t n = read(lu, tampon, sizeof tampon);
        if (n > 0) {
            recus_.append(tampon, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // End of file, or EIO from a tty whose other end hung up.
        perdue_ = true;
        // A descriptor at end of file stays readable, so an enabled notifier would fire without
        // end.
        avis_->setEnabled(false);
        return;
    }
}

// A write may take only part of the bytes, so the loop resumes at envoyes. arret is a reference: a
// stop set by a handler during the wait is seen on the next turn, as is a loss noted by Recoit.
void TLigneGen::Envoie(const QByteArray& octets, QDeadlineTimer fin, const bool& arret)
{
    qsizetype envoyes = 0;
    while (envoyes < octets.size()) {
        if (perdue_) throw EGenerateur(QStringLiteral("Liaison perdue avec %1").arg(nom_));
        const ssize_t n =
            write(fd_, octets.constData() + envoyes, static_cast<size_t>(octets.size() - envoyes));
        if (n > 0) {
            envoyes += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            throw EGenerateur(
                QStringLiteral("Écriture impossible sur %1 : %2").arg(nom_, SystemMessage(errno)));
        if (arret) throw EGenerateur({}, true);
        if (fin.hasExpired())
            throw EGenerateur(QStringLiteral("%1 ne prend plus rien (ligne pleine)").arg(nom_));
        // Wakes the wait as soon as the descriptor accepts bytes again; it lives for this one
        // wait, since a writable line would otherwise keep signalling.
        QSocketNotifier place(fd_, QSocketNotifier::Write);
        WaitMessage(fin);
    }
}

void TLigneGen::ReponseAttendue()
{
    if (lecteur_) lecteur_->Demande();
}

QByteArray TLigneGen::Prend()
{
    // What the system holds already counts too, even before the event loop said so.
    if (!perdue_) Recoit();
    // Empties the buffer as it returns it, so each byte is handed over once. What arrived before a
    // loss is still given.
    return std::exchange(recus_, {});
}

std::unique_ptr<TLigneGen> TLigneGen::Ouvre(const TAdresseGen& a, qint32 vitesse,
                                            QDeadlineTimer fin, const bool& arret)
{
    QString nom = TexteAdresseGen(a);
    switch (a.voie) {
    case vgSerie: {
        QString chemin = a.chemin;
        if (a.chemin.startsWith(QStringLiteral("COM"))) {
            // "COM12" gives 12, which is looked up for its device path; messages then show both
            // names.
            chemin = ComDevicePath(a.chemin.sliced(3).toInt());
            if (chemin.isEmpty())
                throw EGenerateur(QStringLiteral("Voie série %1 inconnue").arg(a.chemin));
            nom = QStringLiteral("%1 (%2)").arg(a.chemin, chemin);
        }
        return std::unique_ptr<TLigneGen>(new TLigneGen(OuvreTty(chemin, vitesse, nom), {}, nom));
    }
    case vgUsbtmc: {
        const int fd = OuvreFichier(a.chemin, nom);
        // The reader reads on a duplicate of its own, which it closes when it ends.
        const int lu = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (lu < 0) {
            // Saved before close, which may change errno.
            const int erreur = errno;
            close(fd);
            throw EGenerateur(
                QStringLiteral("Ouverture impossible de %1 : %2").arg(nom, SystemMessage(erreur)));
        }
        // Its writes complete once the device took the message: the file blocks.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        fcntl(lu, F_SETFL, fcntl(lu, F_GETFL) & ~O_NONBLOCK);
        std::unique_ptr<TLecteurMessages> lecteur;
        try {
            lecteur = std::make_unique<TLecteurMessages>(lu, nom);
        } catch (const EGenerateur&) {
            // No TLigneGen owns fd yet, so no destructor would close it.
            close(fd);
            throw;
        }
        return std::unique_ptr<TLigneGen>(new TLigneGen(fd, std::move(lecteur), nom));
    }
    case vgReseau:
        return std::unique_ptr<TLigneGen>(
            new TLigneGen(ConnecteTcp(a.hote, a.port, nom, fin, arret), {}, nom));
    }
    // Reached only with a voie outside the three enumerators.
    throw EGenerateur(QStringLiteral("Voie inconnue vers %1").arg(nom));
}
