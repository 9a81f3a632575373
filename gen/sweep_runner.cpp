/*
 * Runs a sweep from refusal checks to closing the generator, then words its outcome in French.
 * Execute prepares the generator and hands the issue to Points, which fills it point by point, so
 * the counts survive a stop or a generator failure. Waits run the event loop, so Arrete can be
 * called while Execute is still on the stack; it raises a flag that is tested after each wait and
 * each reading.
 */
#include "gen/sweep_runner.h"

#include <QDeadlineTimer>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "gen/generator.h"
#include "gen/generator_error.h"
#include "platform/message_loop.h"
#include "util/number_format.h"

TBalayage::TBalayage(TGenerateur& generateur, TVueBalayage& vue)
    : generateur_(generateur), vue_(vue)
{
}

void TBalayage::Arrete()
{
    // The flag ends the waits made here; the generator is told separately because its exchanges do
    // not go through Attend.
    arret_ = true;
    generateur_.Arrete();
}

bool TBalayage::Attend(QDeadlineTimer fin)
{
    while (!arret_ && !fin.hasExpired()) WaitMessage(fin);
    // A stop that arrives in the last moment of the wait still counts, even if the deadline has
    // passed.
    return !arret_;
}

TIssueBalayage TBalayage::Execute(const TPlanBalayage& plan, int dejaEnregistres)
{
    TIssueBalayage issue;
    // The event loop may lead back here during a sweep. That second call is refused before it
    // touches enCours_ or arret_, which belong to the first.
    issue.message =
        enCours_ ? QStringLiteral("Un balayage est déjà en cours") : plan.Refus(dejaEnregistres);
    const TFamilleGen& famille = generateur_.Famille();
    // The larger end is tested because a sweep may also go downwards.
    if (issue.message.isEmpty() && std::max(plan.de, plan.a) > famille.frequenceMax)
        issue.message =
            QStringLiteral("Le générateur %1 ne règle pas de fréquence au-delà de %2")
                .arg(QLatin1StringView(famille.cle),
                     ChaineAvecPrefixe(QStringLiteral("Hz"), std::ceil(famille.frequenceMax)));
    if (!issue.message.isEmpty()) {
        issue.fin = fbRefuse;
        return issue;
    }
    enCours_ = true;
    // Clears a stop left from an earlier sweep, which would otherwise end this one at its first
    // point.
    arret_ = false;
    generateur_.Reprend();
    try {
        generateur_.Ouvre();
        issue.identite = generateur_.Identifie();
        generateur_.Prepare(plan.amplitude);
        Points(plan, issue);
        // Points returns normally after a stop, so only the flag tells it from a finished sweep.
        issue.fin = arret_ ? fbArrete : fbTermine;
    } catch (const EGenerateur& e) {
        issue.fin = e.arret ? fbArrete : fbErreur;
        issue.message = e.message;
    }
    // Completion, a stop and a generator error all pass here, since the handler falls through.
    generateur_.Ferme();
    enCours_ = false;
    return issue;
}

void TBalayage::Points(const TPlanBalayage& plan, TIssueBalayage& issue)
{
    const std::vector<double> frequences = plan.Frequences();
    TPointBalayage p;
    p.nombre = static_cast<int>(frequences.size());
    for (const double f : frequences) {
        vue_.EntrePoints();
        if (arret_) return;
        ++p.numero;
        p.frequence = f;
        // Zero until the generator has answered, so Progression does not show the previous point's
        // read-back beside the new frequency.
        p.frequenceGenerateur = 0;
        vue_.Progression(p);
        p.frequenceGenerateur = generateur_.RegleFrequence(f);
        // The wait follows the frequency read back, the one the circuit really receives.
        const int attente = AttenteMs(plan, p.frequenceGenerateur);
        // The circuit settles from the change on: the checks of the setting
        // take their time within the wait, not before it.
        QDeadlineTimer fin = generateur_.FrequenceRecue();
        // With a wait of 200 ms and checks that took 150, only 50 remain; if the checks took
        // longer, Attend returns at once.
        fin += attente;
        if (!Attend(fin)) return;
        TLectureBalayage lecture = vue_.Lit(p);
        if (arret_) return;
        if (!lecture.reussie) {
            // The retry waits the full time again, counted from now.
            if (!Attend(QDeadlineTimer(attente, Qt::PreciseTimer))) return;
            lecture = vue_.Lit(p);
            // Drops a reading during which a stop came, even a successful one.
            if (arret_) return;
        }
        if (lecture.reussie) {
            vue_.Enregistre(p);
            ++issue.enregistres;
        } else {
            vue_.PointEchoue(p, lecture.raison);
            issue.echoues.push_back({p, lecture.raison});
        }
    }
}

QString TexteProgression(const TPointBalayage& p)
{
    return QStringLiteral("Point %1/%2 : f = %3")
        .arg(p.numero)
        .arg(p.nombre)
        .arg(ChaineAvecPrefixe(QStringLiteral("Hz"), p.frequence));
}

QString TexteEchec(const TEchecPoint& e)
{
    // The last two texts go in with a single arg call, so a "%1" inside the reason is not taken
    // for a placeholder.
    return QStringLiteral("Point %1/%2 (f = %3) non enregistré : %4")
        .arg(e.point.numero)
        .arg(e.point.nombre)
        .arg(ChaineAvecPrefixe(QStringLiteral("Hz"), e.point.frequence), e.raison);
}

namespace
{

// French keeps the singular for zero: "0 point enregistré".
QString Points(int n)
{
    return n <= 1 ? QStringLiteral("%1 point enregistré").arg(n)
                  : QStringLiteral("%1 points enregistrés").arg(n);
}

} // namespace

QString TexteIssue(const TIssueBalayage& issue)
{
    switch (issue.fin) {
    case fbRefuse:
        return issue.message;
    case fbErreur:
        return QStringLiteral("Balayage interrompu (%1) : %2")
            .arg(Points(issue.enregistres), issue.message);
    case fbArrete:
        return QStringLiteral("Balayage arrêté : %1").arg(Points(issue.enregistres));
    case fbTermine:
        break;
    }
    QString texte = QStringLiteral("Balayage terminé : %1").arg(Points(issue.enregistres));
    if (issue.echoues.empty()) return texte;
    QStringList echecs;
    // One failure gives, for example, "Balayage terminé : 20 points enregistrés, non enregistrés :
    // 158,5 Hz (CH2 saturée ?)".
    for (const TEchecPoint& e : issue.echoues)
        echecs << QStringLiteral("%1 (%2)").arg(
            ChaineAvecPrefixe(QStringLiteral("Hz"), e.point.frequence), e.raison);
    return texte + QStringLiteral(", non enregistrés : ") + echecs.join(QStringLiteral(", "));
}
