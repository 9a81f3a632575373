#include "acquisition/acquisition_sequence.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>

#include "acquisition/acquisition_view.h"
#include "acquisition/block_report.h"
#include "link/command_channel.h"
#include "link/commands.h"
#include "link/connection.h"
#include "link/header_fields.h"
#include "link/link_state.h"
#include "link/ticks.h"
#include "platform/apd_com_port.h"
#include "platform/apd_exception.h"
#include "platform/message_loop.h"

namespace
{

constexpr int kMsReveilAttente = 100; // the wait re-reads its time limit at least this often
// How long a complete block's line end is waited for: a USB adapter may hold
// the last bytes for up to 16 ms.
constexpr int kMsFinDeBloc = 20;
const QString kArret = QStringLiteral("Acquisition arrêtée par l'utilisateur");

} // namespace

TAcquisition::TAcquisition(TApdComPort& port, TEtatLiaison& e, TCanalCommande& c, TConnexion& cx,
                           TgrapheOsc& g, TVueAcquisition& v, std::function<void()> reglePort,
                           QObject* parent)
    : QObject(parent), releve(c, e, g, recepteur, v), VoieSerie(port), etat(e), canal(c),
      connexion(cx), graphe(g), vue(v), reglePort_(std::move(reglePort)),
      sauvegarde_(NouveauVecteurOsc())
{
    connect(&recepteur, &TRecepteurBloc::LongueurConnue, this,
            [this](qint32 n) { vue.Jauge(recepteur.Etat().VoieCourante, n, 0); });
}

void TAcquisition::DemandeHote()
{
    canal.Tour.Demande(cvHote, this, [this] { Lance(cvHote); });
}

void TAcquisition::DemandeAcquisition()
{
    canal.Tour.Demande(cvAcquisition, this, [this] { Lance(cvAcquisition); });
}

void TAcquisition::Interrompt()
{
    canal.Arrete();
    interrompue_ = true;
}

void TAcquisition::Lance(TConversation c)
{
    AppelTracelia = c == cvHote;
    try {
        Sequence();
    } catch (const EAPDException&) {
        ProblemeVoieSerie();
    }
    // Also when the request was refused: the next "Acquérir" is the user's.
    AppelTracelia = false;
}

void TAcquisition::Sequence()
{
    interrompue_ = false;
    if (etat.OscilloNonBranche) {
        connexion.ConnecteOscillo();
        if (etat.OscilloNonBranche && reglePort_) connexion.Reconnecte(reglePort_);
        if (etat.OscilloNonBranche) return;
    }
    const TFamille& famille = *etat.famille;
    nbreDataBon_ = graphe.NbreData;
    if (famille.limiteTrace) {
        canal.EnvoieCommande(famille.limiteTrace);
        graphe.NbreData = famille.longueurTrace;
    }
    vue.ActiveAcquerir(false);
    recepteur.NouvelleAcquisition(famille.dureeLecture);
    for (int n = 1; n <= 4; ++n) vue.Jauge(n, -1, 0);
    if (!LigneCalme()) {
        graphe.NbreData = nbreDataBon_;
        vue.Message(QStringLiteral("La ligne reçoit encore des octets d'une lecture abandonnée : "
                                   "rien n'est demandé à l'oscilloscope. Attendez qu'elle se "
                                   "taise, puis recommencez."));
        vue.MetAJourBoutons();
        return;
    }
    vue.Aide(QStringLiteral("Lecture de l'état de l'oscilloscope"));
    if (famille.verifieCalibrage && DecalibrageOX()) {
        vue.Message(QStringLiteral("Non calibrage, éteindre voyant UNCAL"));
        vue.MetAJourBoutons();
        return;
    }
    if (famille.verrouClavier) canal.EnvoieCommande(cmd::SYST_KLOCK_ON);
    canal.EnvoieCommande(famille.formatEntier);
    canal.EnvoieCommande(cmd::FORM_DINT_ON);

    bool modeAnalogique = false;
    if (etat.isMTX())
        releve.LitEtatMTX(modeAnalogique);
    else
        releve.LitEtatOX(modeAnalogique);

    for (int n = 1; n <= 4; ++n) graphe.voie[n].Lue = false;
    for (int n = 1; n <= 4; ++n)
        if (graphe.voie[n].Active && !ligneBavarde_ && !interrompue_) LitVoie(n);
    if (!recepteur.Etat().AcqFaite) graphe.NbreData = nbreDataBon_;

    vue.MetAJourBoutons();
    Restaure(modeAnalogique);
    if (famille.verrouClavier) canal.EnvoieCommande(cmd::SYST_KLOCK_OFF);

    emit AcquisitionTerminee(AppelTracelia, vue.UnCycle());
    AppelTracelia = false;
}

// A line a former acquisition left talking is waited for, as long as what
// it still owed takes at 200 bytes a second, before anything is asked.
bool TAcquisition::LigneCalme()
{
    if (!ligneBavarde_) return true;
    const qint64 dusMs = qint64(DureePourOctets(octetsDus_)) * 1000;
    ligneBavarde_ = !LibereLigne(QDeadlineTimer(std::max(MsReponse(), dusMs)));
    return !ligneBavarde_;
}

bool TAcquisition::DecalibrageOX()
{
    return canal.GetString(cmd::INP1_VERN).contains("ON") ||
           canal.GetString(cmd::INP2_VERN).contains("ON");
}

void TAcquisition::LitVoie(int n)
{
    TvoieOscillo& v = graphe.voie[n];
    *sauvegarde_ = *v.Valeur;
    recepteur.Prepare(n, *v.Valeur, graphe.NbreData, *etat.famille);
    vue.Jauge(n, -1, 0);
    VoieSerie.OnTriggerAvail = [this](TApdComPort& cp, quint16 count) {
        recepteur.VoieSerieTriggerAvail(cp, count);
    };
    VoieSerie.SetSWFlowOptions(swfNone);
    canal.OublieArret();
    vue.MontreStop(true);

    bool complet = false;
    try {
        canal.EnvoieCommande(etat.isMTX() ? cmd::TraceMTX(n) : cmd::TraceOX(releve.CodeVoie[n]));
        vue.Aide(QStringLiteral("Lecture de CH%1 en cours, Stop pour arrêter").arg(n));
        QElapsedTimer depuis;
        depuis.start();
        // The record length set before the reading sizes the gauge.
        if (etat.famille->limiteTrace) vue.Jauge(n, graphe.NbreData, 0);
        complet = AttendBloc(n, depuis);
        FinLecture();
        if (!complet) VideBloc(n, depuis);
    } catch (...) {
        FinLecture();
        Rend(v);
        throw;
    }
    connexion.RetablitFluxLogiciel();
    if (complet) {
        LitCalibre(n);
        nbreDataBon_ = graphe.NbreData;
        v.Lue = true;
    } else {
        Rend(v);
    }
}

void TAcquisition::FinLecture()
{
    VoieSerie.OnTriggerAvail = nullptr;
    vue.MontreStop(false);
}

void TAcquisition::Rend(TvoieOscillo& v)
{
    *v.Valeur = *sauvegarde_;
    graphe.NbreData = nbreDataBon_;
}

// The rest of an abandoned block must not read as the next header, nor as a
// reply of the next acquisition, and its 0x13 bytes must not stop our
// output: it is taken before software flow control comes back. A block whose
// length was read owes a known count of bytes, waited for at the pace the
// block came, at most for the block's whole time limit; any other rest, for
// as long as the block's time limit. A line still talking after that is not
// understood: the channels after it are not asked for, and the next
// acquisition starts only once the line is quiet.
void TAcquisition::VideBloc(int n, const QElapsedTimer& depuis)
{
    octetsDus_ = recepteur.OctetsDus();
    const qint64 ecouleMs = depuis.elapsed();
    const qint64 resteMs = MsLimite() - ecouleMs;
    const qint64 allureMs =
        octetsDus_ > 0 && recepteur.Etat().OctetsRecus > 0
            ? std::min(MsLimite(), octetsDus_ * ecouleMs / recepteur.Etat().OctetsRecus + 1000)
            : 0;
    if (LibereLigne(QDeadlineTimer(std::max({resteMs, MsReponse(), allureMs})))) return;
    ligneBavarde_ = true;
    // A block that already timed out has had its message.
    if (resteMs > 0)
        vue.Message(QStringLiteral("Réponse illisible pour CH%1 : la ligne reçoit encore des "
                                   "octets après l'abandon du bloc ; les voies suivantes ne sont "
                                   "pas demandées.")
                        .arg(n));
}

// What the instrument still owes of an abandoned block is taken byte by
// byte; then the line must fall silent. A rest that has not come when the
// line falls silent will not come.
bool TAcquisition::LibereLigne(QDeadlineTimer fin)
{
    while (octetsDus_ > 0 && !fin.hasExpired()) {
        if (VoieSerie.CharReady()) {
            VoieSerie.GetChar();
            --octetsDus_;
            continue;
        }
        WaitMessage(QDeadlineTimer(std::min<qint64>(fin.remainingTime(), kMsReveilAttente)));
        VoieSerie.ProcessCommunications();
    }
    if (!canal.VideEntree(fin)) return false;
    octetsDus_ = 0;
    return true;
}

qint64 TAcquisition::MsReponse() const
{
    return qint64(canal.DelaiReponse()) * kMsParTick;
}

qint64 TAcquisition::MsLimite() const
{
    return qint64(recepteur.Etat().DureeLectureVoie) * 1000;
}

bool TAcquisition::AttendBloc(int n, const QElapsedTimer& depuis)
{
    qint64 octetsVus = 0, dernierOctetMs = 0;
    for (;;) {
        WaitMessage(QDeadlineTimer(kMsReveilAttente));
        VoieSerie.ProcessCommunications();
        vue.Jauge(n, -1, recepteur.Etat().NbreCourant);
        // A monotonic clock: midnight or a clock set back or forward
        // neither cuts the wait short nor stretches it.
        const qint64 ecouleMs = depuis.elapsed();
        const bool tempsDepasse = ecouleMs > MsLimite();
        if (recepteur.Etat().OctetsRecus != octetsVus) {
            octetsVus = recepteur.Etat().OctetsRecus;
            dernierOctetMs = ecouleMs;
        }
        if (recepteur.Etat().AcqFaite) {
            AttendFinDeBloc();
            return true;
        }
        if (canal.ArretDemande() || tempsDepasse || recepteur.Etat().Refuse()) {
            recepteur.Abandonne();
            if (canal.ArretDemande()) vue.Message(kArret);
            if (tempsDepasse)
                vue.Message(TexteTempsDepasse(
                    {n, recepteur.Etat().DureeLectureVoie, recepteur.Etat().OctetsRecus,
                     recepteur.Etat().OctetsAnnonces, recepteur.OctetsDonnees(), ecouleMs,
                     ecouleMs - dernierOctetMs}));
            if (!recepteur.Etat().ErreurEnTete.isEmpty())
                vue.Message(QStringLiteral("Lecture de CH%1 abandonnée : %2")
                                .arg(n)
                                .arg(recepteur.Etat().ErreurEnTete));
            if (recepteur.Etat().BlocVide)
                vue.Message(QStringLiteral("Bloc vide reçu pour CH%1").arg(n));
            return false;
        }
    }
}

// Read with its block, the line end does not arrive during the next query's
// drain, which would then take a second 50 ms pass. An instrument that ends
// a block without one costs this short wait.
void TAcquisition::AttendFinDeBloc()
{
    const QDeadlineTimer fin(kMsFinDeBloc, Qt::PreciseTimer);
    while (!recepteur.Etat().FinRecue && !fin.hasExpired()) {
        WaitMessage(fin);
        VoieSerie.ProcessCommunications();
    }
}

void TAcquisition::LitCalibre(int n)
{
    vue.Aide(QStringLiteral("Lecture du calibre de CH%1").arg(n));
    const QByteArray& h = recepteur.Etat().EnTeteKV;
    TvoieOscillo& t = graphe.voie[0];
    t.increment = ExtraitReelEnTete(h, "SCAL", 1);
    t.precision = PrecisionTemps(t.increment);

    TvoieOscillo& v = graphe.voie[n];
    const double offset = canal.GetFloat(cmd::OffsetVoie(n), QStringLiteral("V"));
    v.offsetAna = std::isnan(offset) ? 0 : offset;
    std::fill(v.Valeur->begin() + graphe.NbreData, v.Valeur->end(), 0);
    v.increment = ExtraitReelEnTete(h, "SCAL", 2);
    v.precision = PrecisionVoie(v.increment);
    // The receiver refused a header whose origin does not fit.
    v.origine = qint32(OrigineEnTete(h, *etat.famille));
}

void TAcquisition::Restaure(bool modeAnalogique)
{
    if (modeAnalogique) {
        canal.EnvoieCommande(cmd::MODE_AN);
        return;
    }
    switch (releve.ModeOscillo) {
    case refreshOn:
        for (const char* commande : etat.famille->relance)
            if (commande) canal.EnvoieCommande(commande);
        break;
    case ModeRoll:
        canal.EnvoieCommande(cmd::INIT);
        break;
    case ModeSingle:
    case refreshOff:
        break;
    }
}

void TAcquisition::ProblemeVoieSerie()
{
    VoieSerie.OnTriggerAvail = nullptr;
    if (etat.famille->verrouClavier && VoieSerie.Open()) {
        try {
            canal.EnvoieCommande(cmd::SYST_KLOCK_OFF);
        } catch (const EAPDException&) {
            // The line is gone: there is no keyboard left to unlock.
        }
    }
    connexion.Deconnecte();
    // A new line on the next connection: nothing of this one is owed.
    ligneBavarde_ = false;
    octetsDus_ = 0;
    graphe.NbreData = nbreDataBon_;
    vue.MetAJourBoutons();
    vue.ActiveAcquerir(true);
    vue.Alerte(QStringLiteral("Problème voie série sur ") +
                   VoieSerie.Ports().Name(VoieSerie.ComNumber()),
               true);
}
