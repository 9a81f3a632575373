#include "bode/measurement_cycle.h"

#include <cmath>

#include "bode/channel_caption.h"
#include "bode/graph.h"
#include "link/command_channel.h"
#include "link/commands.h"
#include "link/link_state.h"
#include "link/number_reader.h"
#include "platform/apd_exception.h"
#include "platform/message_loop.h"
#include "util/cp1252.h"

namespace
{

// Timings and phases fail on too few periods; anything else on a trace off
// the screen.
bool UniteDeTemps(const QString& unite)
{
    return unite == QStringLiteral("°") || unite == QStringLiteral("Hz") ||
           unite == QStringLiteral("s");
}

} // namespace

QByteArray RequeteMesure(const Tvoie& v, bool isMTX)
{
    return isMTX ? cmd::MesureMTX(v.CommandMTX, v.NumVoie, v.NumVoieRef)
                 : cmd::MesureOX(v.Command, v.NumVoie);
}

QString CauseEchecLecture(const Tvoie& v)
{
    return UniteDeTemps(v.Unite) ? QStringLiteral("Moins de deux périodes ?")
                                 : QStringLiteral("CH%1 saturée ?").arg(v.NumVoie);
}

TCycleMesure::TCycleMesure(TCanalCommande& canal, const TEtatLiaison& etat, Tgraphe& graphe,
                           TVueMesure& vue)
    : canal_(canal), etat_(etat), graphe_(graphe), vue_(vue)
{
}

double TCycleMesure::LitVoie(const Tvoie& v, bool* repondu)
{
    // The reply itself rather than GetFloat's number: a sweep says whether
    // the instrument was silent or could not measure.
    QByteArray reponse;
    try {
        reponse = canal_.GetString(RequeteMesure(v, etat_.isMTX()));
    } catch (const EAPDException&) {
        // A failed line reads as a silent one: the next command that needs
        // the line raises anyway.
    }
    if (repondu) *repondu = !reponse.isEmpty();
    return ValeurDeReponse(FromCp1252(reponse));
}

bool TCycleMesure::EnContinu() const
{
    return etat_.famille->miseAJourContinue && vue_.MiseAJourContinue();
}

void TCycleMesure::ActionEnregistre()
{
    // The last tick's values need no line: they are stored at once, even
    // behind a minute-long acquisition. Only a tick or a reading under way is
    // waited for (well under a second), so the point is one whole reading.
    const TTourLigne& ligne = canal_.Tour;
    const bool lectureEnCours = !ligne.Libre() && !ligne.Longue();
    if (EnContinu() && !lectureEnCours)
        EnregistreDernierTick();
    else
        canal_.Tour.Demande(cvLecture, this, [this] { Enregistre(); });
}

void TCycleMesure::Enregistre()
{
    if (EnContinu())
        EnregistreDernierTick();
    else
        Mesure();
}

void TCycleMesure::EnregistreDernierTick()
{
    EnregistrePoint();
    vue_.MetAJourCommandes();
    vue_.FocusClavier();
}

void TCycleMesure::EnregistrePoint()
{
    vue_.ErreurEnregistrement(graphe_.ErreurLecture);
    if (graphe_.EnregistrePointCourant()) vue_.Redessine();
}

void TCycleMesure::MesureEtEnregistre()
{
    canal_.Tour.Essaie(cvLecture, [this] { Mesure(); });
}

void TCycleMesure::TimerTimer()
{
    canal_.Tour.Essaie(cvTick, [this] { Tick(); });
}

void TCycleMesure::Mesure()
{
    vue_.DebutMesure();
    if (LitPoint(nullptr))
        EnregistrePoint();
    else
        vue_.MessageVide();
    vue_.MetAJourCommandes();
}

bool TCycleMesure::LitPoint(QString* raison)
{
    graphe_.ErreurLecture = false;
    for (int i = 0; i < 5; ++i) {
        Tvoie& v = graphe_.voie[static_cast<std::size_t>(i)];
        if (!v.Active) continue;
        bool repondu = true;
        v.valeurCourante = LitVoie(v, &repondu);
        if (std::isnan(v.valeurCourante)) {
            if (raison && !graphe_.ErreurLecture)
                *raison = repondu ? CauseEchecLecture(v)
                                  : QStringLiteral("l'oscilloscope ne répond pas à « %1 »")
                                        .arg(QString::fromLatin1(RequeteMesure(v, etat_.isMTX())));
            graphe_.ErreurLecture = true;
        }
        vue_.LegendeVoie(i, LegendeVoie(v));
        v.oldValeur = v.valeurCourante;
    }
    return !graphe_.ErreurLecture;
}

void TCycleMesure::CedeLigne()
{
    canal_.Tour.Cede();
}

void TCycleMesure::EnregistreLecture()
{
    EnregistrePoint();
    vue_.MetAJourCommandes();
}

void TCycleMesure::Tick()
{
    graphe_.ErreurLecture = false;
    arretLecture = false;
    vue_.DebutTick();
    for (int i = 0; i < 5; ++i) {
        Tvoie& v = graphe_.voie[static_cast<std::size_t>(i)];
        if (!v.Active) continue;
        v.valeurCourante = LitVoie(v);
        if (!std::isnan(v.valeurCourante)) {
            vue_.LegendeVoie(i, LegendeVoie(v));
            continue;
        }
        v.valeurCourante = v.oldValeur;
        vue_.LegendeVoie(i, LegendeVoie(v, /*lue=*/false));
        const QString alerte = CauseEchecLecture(v);
        vue_.Panneau(UniteDeTemps(v.Unite) ? 0 : v.NumVoie, alerte);
        vue_.HintVoie(i, alerte);
        // The one moment a click on "Stop" is seen within a tick.
        ProcessMessages();
        if (arretLecture) {
            // Cut short, with a failed channel in it: nothing of it is recorded.
            graphe_.ErreurLecture = true;
            vue_.MetAJourCommandes();
            return;
        }
        graphe_.ErreurLecture = true;
    }
    if (graphe_.ErreurLecture) {
        vue_.Panneau(4, QStringLiteral("Erreur sur la dernière mesure"));
        vue_.MontreErreur();
    } else {
        vue_.Panneau(4, QString());
    }
    if (vue_.MiseAJourContinue() && etat_.famille->miseAJourContinue) vue_.Redessine();
    vue_.MetAJourCommandes();
}
