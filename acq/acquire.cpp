#include <cstdio>

#include "acq/commands.h"
#include "acq/console_view.h"
#include "acq/figure_module.h"
#include "acq/interrupt.h"
#include "acq/output.h"
#include "acq/output_form.h"
#include "acq/report.h"
#include "acq/tool_link.h"
#include "acquisition/acquisition_sequence.h"
#include "export/named_table.h"
#include "link/settings_store.h"
#include "platform/message_loop.h"
#include "util/decimal_separator.h"
#include "util/program_path.h"

#include <QElapsedTimer>

namespace
{

const QString kArret = QStringLiteral("Acquisition arrêtée par l'utilisateur");

// The names and meanings the window keeps in the settings, as its boxes
// hold them: the files are headed as the window's save heads them.
void NommeCommeLaFenetre(TgrapheOsc& graphe)
{
    const TParametres p = LitParametres();
    for (int n = 1; n <= 4; ++n) {
        graphe.voie[n].NomSaisi = p.noms[n - 1];
        graphe.voie[n].SignifSaisi = p.signifs[n - 1];
    }
}

bool UneVoieLue(const TgrapheOsc& graphe)
{
    for (int n = 1; n <= 4; ++n)
        if (graphe.Exportee(n)) return true;
    return false;
}

bool UneVoieEchouee(const TgrapheOsc& graphe)
{
    for (int n = 1; n <= 4; ++n)
        if (graphe.voie[n].Active && !graphe.voie[n].Lue) return true;
    return false;
}

bool EcritImage(const TModuleFigure& module, const TgrapheOsc& graphe, const TLiaisonOutil& liaison,
                bool xy, QChar separateur, const QString& fichier, const QString& reglages)
{
    QString erreur;
    if (module.Ecrit({&graphe, liaison.etat.famille, liaison.etat.NomOscillo, xy, fichier,
                      separateur, ProgramFilePath(), reglages},
                     &erreur))
        return true;
    Signale(erreur.replace(u'\n', QStringLiteral(" : ")));
    return false;
}

// Waits until the deadline on the event loop, so Ctrl+C ends the wait.
void AttendJusqua(const QDeadlineTimer& fin, const TInterruption& interruption)
{
    while (!fin.hasExpired() && !interruption.Signal()) WaitMessage(fin);
}

} // namespace

int Acquiert(TLiaisonOutil& liaison, const TOptionsOutil& o, const TModuleFigure* module)
{
    // The forms of "Enregistrer" and the figure take the user's separator,
    // unless another is asked for; the CSV, for programs, always a point.
    const QChar separateur = o.decimale.isNull() ? DecimalSeparator() : o.decimale;

    TInterruption interruption;
    // A run a signal stopped ends with the status shells give that signal,
    // whatever else went wrong: what was read is still written first.
    const auto fin = [&](int statut) {
        return interruption.Signal() ? StatutSignal(interruption.Signal()) : statut;
    };
    if (!liaison.Connecte()) return fin(ssEchec);

    TgrapheOsc graphe;
    NommeCommeLaFenetre(graphe);
    graphe.AdapteAuxVoies(liaison.etat.quatreVoies);
    TVueConsole& vue = liaison.vue;
    // No port dialog here: an instrument that does not answer ends the run.
    TAcquisition acquisition(liaison.VoieSerie, liaison.etat, liaison.canal, liaison.connexion,
                             graphe, vue);
    QObject::connect(&interruption, &TInterruption::Recue, &acquisition, &TAcquisition::Interrompt);

    bool echec = false;
    QElapsedTimer depuis;
    depuis.start();
    for (int n = 1; n <= o.repetitions && !interruption.Signal(); ++n) {
        if (n > 1) {
            AttendJusqua(QDeadlineTimer(qint64((n - 1) * o.intervalle * 1000) - depuis.elapsed(),
                                        Qt::PreciseTimer),
                         interruption);
            if (interruption.Signal()) break;
            Signale(QStringLiteral("acquisition %1 sur %2").arg(n).arg(o.repetitions));
        }
        // Nothing is read yet: a sequence stopped before the channels (inputs
        // uncalibrated) leaves nothing to write.
        for (int v = 1; v <= 4; ++v) graphe.voie[v].Lue = false;
        acquisition.DemandeAcquisition();
        vue.MontreStop(false); // ends a progress bar still drawn

        const bool interrompue = interruption.Signal() != 0;
        if (interrompue && !vue.messages.contains(kArret)) Signale(kArret);
        // The line failed: the view has said so, and the series ends.
        if (liaison.etat.OscilloNonBranche) return fin(ssEchec);
        if (UneVoieLue(graphe)) {
            const QByteArray octets =
                OctetsAcquisition(graphe, liaison.etat.NomOscillo, o.forme, separateur);
            if (!EcritSortie(NomNumerote(o.sortie, n), octets)) return fin(ssEchec);
            if (module && !EcritImage(*module, graphe, liaison, vue.xy, separateur,
                                      NomNumerote(o.image, n), o.reglages))
                return fin(ssEchec);
        } else if (!interrompue) {
            Signale(QStringLiteral("Aucune voie lue : rien n'est écrit"));
        }
        echec = echec || UneVoieEchouee(graphe) || !UneVoieLue(graphe);
    }
    return fin(echec ? ssEchec : ssReussite);
}
