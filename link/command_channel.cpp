#include "link/command_channel.h"

#include <cmath>
#include <utility>

#include "link/commands.h"
#include "link/instrument_family.h"
#include "link/link_view.h"
#include "link/number_reader.h"
#include "link/ticks.h"
#include "platform/apd_com_port.h"
#include "platform/apd_exception.h"
#include "platform/message_loop.h"
#include "util/cp1252.h"

namespace
{

constexpr int kTicksVidageSortie = 9;
constexpr int kTicksFinOperation = 144;
constexpr int kMsPasseVidage = 50;
// The silence that follows a reply whose two-byte line end came whole: the
// instrument owes nothing more, and a stray byte sent right after it would
// be a few byte times away (see README.md, "The drain before a query").
constexpr qint64 kMsCalmeApresLigne = 5;

} // namespace

TCanalCommande::TCanalCommande(TApdComPort& voieSerie, TEtatLiaison& etatLiaison,
                               TVueLiaison& vueLiaison)
    : VoieSerie(voieSerie), etat(etatLiaison), vue(vueLiaison)
{
}

void TCanalCommande::EnvoieCommande(const QByteArray& commande)
{
    VoieSerie.PutString(commande + '\r');
    const TAttenteTicks attente(kTicksVidageSortie);
    ProcessMessages();
    while (VoieSerie.OutBuffUsed() > 0 && !attente.Ecoulee()) WaitMessage(attente.Echeance());
}

bool TCanalCommande::CalmeApresReponse()
{
    if (!std::exchange(finPropre_, false)) return false;
    const qint64 calme =
        etat.famille->finsDeLigne >= 2 ? kMsCalmeApresLigne : qint64(kMsPasseVidage);
    for (;;) {
        // Anything that came, or went, since the reply: the whole drain.
        VoieSerie.ProcessCommunications();
        if (VoieSerie.CharReady() || VoieSerie.Trafic() != traficFinPropre_) return false;
        const qint64 reste = calme - VoieSerie.MsDepuisTrafic();
        if (reste <= 0) return true;
        WaitMessage(QDeadlineTimer(reste, Qt::PreciseTimer));
    }
}

bool TCanalCommande::VideEntree(QDeadlineTimer fin)
{
    if (CalmeApresReponse()) return true;
    for (;;) {
        VoieSerie.FlushInBuffer();
        const QDeadlineTimer passe(kMsPasseVidage, Qt::PreciseTimer);
        while (!passe.hasExpired()) WaitMessage(passe);
        VoieSerie.ProcessCommunications();
        if (!VoieSerie.CharReady()) return true;
        if (fin.hasExpired()) return false;
    }
}

QByteArray TCanalCommande::GetString(const QByteArray& commande)
{
    return GetString(commande, timeOut);
}

QByteArray TCanalCommande::GetString(const QByteArray& commande, int ticksReponse)
{
    // A query sent into a line that keeps talking would read the noise as
    // its reply: past the reply time-out it is not sent, and reads as
    // unanswered.
    if (!VideEntree(TAttenteTicks(ticksReponse).Echeance())) return {};
    VoieSerie.PutString(commande + '\r');
    QByteArray texte;
    return LitReponse(texte, ticksReponse) ? texte : QByteArray();
}

bool TCanalCommande::LitReponse(QByteArray& texte, int ticks)
{
    const TAttenteTicks attente(ticks);
    texte.clear();
    finPropre_ = false;
    int finsVues = 0;
    while (!attente.Ecoulee()) {
        if (VoieSerie.CharReady()) {
            const char c = VoieSerie.GetChar();
            if (FinDeLigne(*etat.famille, c, finsVues)) {
                finPropre_ = true;
                traficFinPropre_ = VoieSerie.Trafic();
                return true;
            }
            if (static_cast<unsigned char>(c) >= 0x20) texte.append(c);
        } else {
            VoieSerie.ProcessCommunications();
            if (!VoieSerie.CharReady()) WaitMessage(attente.Echeance());
        }
    }
    return false;
}

// A failed line gives NaN and false like a silent one: the next command
// that needs the line raises anyway.
double TCanalCommande::GetFloat(const QByteArray& commande, const QString& /*unite*/)
{
    try {
        return ValeurDeReponse(FromCp1252(GetString(commande)));
    } catch (const EAPDException&) {
        return std::nan("");
    }
}

bool TCanalCommande::GetBool(const QByteArray& commande)
{
    try {
        const QByteArray reponse = GetString(commande);
        return reponse.contains("ON") || reponse.contains('1');
    } catch (const EAPDException&) {
        return false;
    }
}

bool TCanalCommande::AttendFinOperation()
{
    VoieSerie.PutString(cmd::OPC);
    const TAttenteTicks attente(kTicksFinOperation);
    ArretForce = false;
    vue.MontreStop(true);
    char dernier = 0;
    while (dernier != '1' && !attente.Ecoulee() && !ArretForce) {
        if (VoieSerie.CharReady()) {
            dernier = VoieSerie.GetChar();
        } else {
            VoieSerie.ProcessCommunications();
            if (!VoieSerie.CharReady()) WaitMessage(attente.Echeance());
        }
    }
    vue.MontreStop(false);
    return dernier == '1';
}
