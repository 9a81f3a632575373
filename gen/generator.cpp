/*
 * Drives a generator through text commands taken from its family's row, and turns each
 * disagreement into an EGenerateur. A setting goes through Reglage, which sends it with Commande
 * and then queries the error queue; Relit, RelitForme and RelitSortie afterwards ask for the value
 * in force. All traffic passes through Envoie, which opens the line if needed and empties the
 * receive buffer, and Ligne, which waits for one reply line. One exchange must therefore finish
 * before the next begins, since a new command discards unread replies.
 */
#include "gen/generator.h"

#include <cmath>

#include "gen/generator_error.h"
#include "gen/generator_line.h"
#include "gen/generator_numbers.h"
#include "platform/message_loop.h"
#include "util/number_format.h"

namespace
{

constexpr int kChiffresMessage = 10;

// The second field is a share of the value set, not an absolute gap: 1e-3 allows 1 Hz at 1000 Hz.
const TGenerateur::TRelecture kRelectureFrequence{FrequenceLue, 1e-3, "Hz",
                                                  "ce n'est pas une fréquence"};
// A generator rounds the amplitude to the millivolt.
const TGenerateur::TRelecture kRelectureAmplitude{AmplitudeLue, 1e-2, "Vpp",
                                                  "l'amplitude n'y est pas"};

QString Cite(const QByteArray& commande)
{
    return QStringLiteral("« %1 »").arg(QString::fromLatin1(commande));
}

QString Valeur(double v, const char* unite)
{
    return FormatGeneral(v, kChiffresMessage, 0) + u' ' + QLatin1StringView(unite);
}

} // namespace

// famille_ is declared before vitesse_ and so is ready when the default speed is read from it. A
// zero or negative vitesse takes that default, which keeps the divisor in Envoie above zero.
TGenerateur::TGenerateur(TNomFamilleGen famille, const TAdresseGen& adresse, qint32 vitesse)
    : famille_(FamilleGen(famille)), adresse_(adresse),
      vitesse_(vitesse > 0 ? vitesse : famille_.vitesse)
{
}

TGenerateur::~TGenerateur() = default;

QString TGenerateur::Nom() const
{
    return QStringLiteral("générateur %1 sur %2")
        .arg(QLatin1StringView(famille_.cle), ligne_ ? ligne_->Nom() : TexteAdresseGen(adresse_));
}

void TGenerateur::Ouvre()
{
    if (ligne_) return;
    recus_.clear();
    ligne_ = TLigneGen::Ouvre(adresse_, vitesse_, QDeadlineTimer(delaiMs), arret_);
}

void TGenerateur::Ferme()
{
    ligne_.reset();
}

// Returns the moment the command's last byte should have arrived, not the moment the write ended.
// Opening the line and writing each get their own delaiMs.
QDeadlineTimer TGenerateur::Envoie(const QByteArray& commande)
{
    if (!ligne_) Ouvre();
    // What a late reply left behind belongs to no question of ours.
    ligne_->Prend();
    // The line's buffer and this one must both be emptied, or an old reply would be taken as the
    // answer to this command.
    recus_.clear();
    const QByteArray octets = commande + '\n';
    try {
        ligne_->Envoie(octets, QDeadlineTimer(delaiMs), arret_);
    } catch (const EGenerateur& e) {
        // A stop carries no message and must keep its arret flag, so it passes through unchanged;
        // other failures gain the generator and the command.
        if (e.arret) throw;
        throw EGenerateur(QStringLiteral("%1 (%2, %3)").arg(e.message, Nom(), Cite(commande)));
    }
    // Written, the command still crosses a serial line at its speed, ten
    // bits a byte; a socket or a USB device has it at once.
    const qint64 transitNs =
        adresse_.voie == vgSerie ? octets.size() * 10 * 1'000'000'000LL / vitesse_ : 0;
    // For 10 bytes, line feed included, at 9600 baud: 10 * 10 * 1e9 / 9600 is about 10.4 million
    // ns, so the time returned lies 10.4 ms ahead.
    return QDeadlineTimer::addNSecs(QDeadlineTimer::current(Qt::PreciseTimer), transitNs);
}

// Gathers bytes until a line feed, across as many waits as it takes. The buffer is examined before
// the loss, stop and time-out tests, so a complete reply still counts if the line dropped just
// after it.
QByteArray TGenerateur::Ligne(const QByteArray& commande)
{
    ligne_->ReponseAttendue();
    const QDeadlineTimer fin(delaiMs);
    for (;;) {
        recus_ += ligne_->Prend();
        const qsizetype lf = recus_.indexOf('\n');
        if (lf >= 0) {
            QByteArray ligne;
            // Control characters are dropped: "1000\r" gives "1000", and a bare line feed gives an
            // empty reply. The unsigned cast keeps bytes above 0x7F, which a signed char would
            // make negative.
            for (char c : QByteArrayView(recus_).first(lf))
                if (static_cast<unsigned char>(c) >= 0x20) ligne += c;
            recus_.remove(0, lf + 1);
            return ligne;
        }
        if (ligne_->Perdue())
            throw EGenerateur(
                QStringLiteral("Liaison perdue avec le %1 (%2)").arg(Nom(), Cite(commande)));
        if (arret_) throw EGenerateur({}, true);
        if (fin.hasExpired())
            throw EGenerateur(
                QStringLiteral("Le %1 ne répond pas à %2 (%3 s)")
                    .arg(Nom(), Cite(commande), FormatGeneral(delaiMs / 1000.0, 3, 0)));
        // Event handlers run during this wait; they can fill the line's buffer or set arret_, so
        // the loop tests everything again after it.
        WaitMessage(fin);
    }
}

QByteArray TGenerateur::Question(const QByteArray& commande)
{
    Envoie(commande);
    return Ligne(commande);
}

// The acknowledgement is read but its text is not examined: its arrival is what counts. The time
// returned is that of the command, whatever the acknowledgement took.
QDeadlineTimer TGenerateur::Commande(const QByteArray& commande)
{
    const QDeadlineTimer recue = Envoie(commande);
    if (famille_.acquitte) Ligne(commande);
    return recue;
}

// Asks the queue once, straight after the command, so that a non-zero number can be blamed on it.
// A reply without a readable number is a failure too, not an empty queue.
void TGenerateur::VerifieErreurs(const QByteArray& commande)
{
    if (!famille_.erreurs) return;
    const QByteArray question(famille_.erreurs);
    const QByteArray reponse = Question(question);
    const std::optional<int> numero = NumeroErreur(reponse);
    if (!numero)
        throw EGenerateur(QStringLiteral("Le %1 répond %2 à %3 après %4 : réponse illisible")
                              .arg(Nom(), Cite(reponse), Cite(question), Cite(commande)));
    if (*numero != 0)
        throw EGenerateur(QStringLiteral("Le %1 refuse %2 : %3")
                              .arg(Nom(), Cite(commande), QString::fromLatin1(reponse)));
}

// The time is kept from the command itself, because the error query that follows is a transmission
// of its own.
QDeadlineTimer TGenerateur::Reglage(const QByteArray& commande)
{
    const QDeadlineTimer recue = Commande(commande);
    VerifieErreurs(commande);
    return recue;
}

double TGenerateur::Relit(const char* relecture, const QByteArray& commande, double voulue,
                          const TRelecture& r)
{
    const QByteArray question(relecture);
    const QByteArray reponse = Question(question);
    const std::optional<double> lue = r.lecture(famille_, reponse);
    if (!lue)
        throw EGenerateur(
            QStringLiteral("Le %1 répond %2 à %3 : %4")
                .arg(Nom(), Cite(reponse), Cite(question), QString::fromUtf8(r.absente)));
    // With 1000 Hz set and a share of 1e-3, 999.2 passes and 998.9 throws, being 1.1 away where 1
    // is allowed.
    if (std::fabs(*lue - voulue) > r.ecart * voulue)
        throw EGenerateur(
            QStringLiteral("Le %1 est à %2 au lieu de %3 après %4")
                .arg(Nom(), Valeur(*lue, r.unite), Valeur(voulue, r.unite), Cite(commande)));
    return *lue;
}

QString TGenerateur::Identifie()
{
    return QString::fromLatin1(Question(famille_.identification)).trimmed();
}

// The output is switched on last, once the waveform and the amplitude have been accepted and,
// where the family can tell, read back. An exception at any step leaves the later ones unsent.
void TGenerateur::Prepare(double amplitudeVpp)
{
    for (const char* commande : famille_.miseEnPlace)
        if (commande) Reglage(commande);
    if (famille_.formeLue) RelitForme();
    const QByteArray amplitude = famille_.amplitude + TexteVolts(amplitudeVpp);
    Reglage(amplitude);
    if (famille_.amplitudeLue)
        Relit(famille_.amplitudeLue, amplitude, amplitudeVpp, kRelectureAmplitude);
    Reglage(famille_.sortie);
    if (famille_.sortieLue) RelitSortie();
}

void TGenerateur::RelitForme()
{
    const QByteArray question(famille_.formeLue);
    const QByteArray reponse = Question(question);
    const std::optional<bool> sinus = FormeSinus(famille_, reponse);
    if (!sinus)
        throw EGenerateur(QStringLiteral("Le %1 répond %2 à %3 : ce n'est pas une forme d'onde")
                              .arg(Nom(), Cite(reponse), Cite(question)));
    if (!*sinus)
        throw EGenerateur(QStringLiteral("Le %1 n'est pas passé en sinus : il répond %2 à %3")
                              .arg(Nom(), Cite(reponse), Cite(question)));
}

void TGenerateur::RelitSortie()
{
    const QByteArray question(famille_.sortieLue);
    const QByteArray reponse = Question(question);
    const std::optional<bool> active = SortieLue(reponse);
    if (!active)
        throw EGenerateur(QStringLiteral("Le %1 répond %2 à %3 : ce n'est pas l'état de la sortie")
                              .arg(Nom(), Cite(reponse), Cite(question)));
    if (!*active)
        throw EGenerateur(QStringLiteral("La sortie du %1 reste éteinte après %2")
                              .arg(Nom(), Cite(QByteArray(famille_.sortie))));
}

double TGenerateur::RegleFrequence(double hz)
{
    // Written as a negated comparison so that NaN is refused as well as zero and negative values;
    // infinity fails the upper limit.
    if (!(hz > 0) || hz > famille_.frequenceMax)
        throw EGenerateur(
            QStringLiteral("Le %1 ne peut pas régler %2").arg(Nom(), Valeur(hz, "Hz")));
    const QByteArray commande = famille_.frequence + TexteFrequence(famille_, hz);
    // Stored before the read-back, so FrequenceRecue is updated even when Relit then throws.
    frequenceRecue_ = Reglage(commande);
    return Relit(famille_.frequenceLue, commande, hz, kRelectureFrequence);
}
