#include <cerrno>
#include <cstdio>
#include <cstring>

#include "acq/commands.h"
#include "acq/console_view.h"
#include "acq/interrupt.h"
#include "acq/output_form.h"
#include "acq/report.h"
#include "acq/tool_link.h"
#include "acquisition/acquisition_sequence.h"
#include "export/named_table.h"
#include "util/decimal_separator.h"

namespace
{

const QString kArret = QStringLiteral("Acquisition arrêtée par l'utilisateur");

bool EcritSortieStandard(const QByteArray& octets)
{
    const std::size_t n = std::fwrite(octets.constData(), 1, std::size_t(octets.size()), stdout);
    if (n == std::size_t(octets.size()) && std::fflush(stdout) == 0) return true;
    // A reader that left (a pipe into head) wants no more: nothing to tell it.
    if (errno != EPIPE)
        Signale(QStringLiteral("Écriture impossible sur la sortie standard : %1")
                    .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return false;
}

// Standard output, or the file as "Enregistrer" writes it: whole or not at all.
bool Ecrit(const QString& sortie, const QByteArray& octets)
{
    if (sortie == u"-") return EcritSortieStandard(octets);
    QString erreur;
    if (EcritFichier(sortie, octets, &erreur)) return true;
    Signale(erreur.replace(u'\n', QStringLiteral(" : ")));
    return false;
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

} // namespace

int Acquiert(TLiaisonOutil& liaison, const TOptionsOutil& o)
{
    // The CSV is for programs: always a point. The other forms are those of
    // "Enregistrer", with the user's separator unless another is asked for.
    SetDecimalSeparator(o.forme == fsCsv ? QChar(u'.') : o.decimale);

    TInterruption interruption;
    // A run a signal stopped ends with the status shells give that signal,
    // whatever else went wrong: what was read is still written first.
    const auto fin = [&](int statut) {
        return interruption.Signal() ? StatutSignal(interruption.Signal()) : statut;
    };
    if (!liaison.Connecte()) return fin(ssEchec);

    TgrapheOsc graphe;
    // Nothing is read yet: a sequence stopped before the channels (inputs
    // uncalibrated) leaves nothing to write.
    for (int n = 1; n <= 4; ++n) graphe.voie[n].Lue = false;
    // As the window's panels do: a two-channel instrument has no CH3 or CH4.
    if (!liaison.etat.quatreVoies) graphe.voie[3].Active = graphe.voie[4].Active = false;
    TVueConsole& vue = liaison.vue;
    TAcquisition acquisition(liaison.VoieSerie, liaison.etat, liaison.canal, graphe, vue);
    QObject::connect(&interruption, &TInterruption::Recue, &acquisition, &TAcquisition::Interrompt);
    if (!interruption.Signal()) acquisition.EnregistreBtnClick();
    vue.MontreStop(false); // ends a progress bar still drawn

    const bool interrompue = interruption.Signal() != 0;
    if (interrompue && !vue.messages.contains(kArret)) Signale(kArret);
    // The line failed: the view has said so.
    if (liaison.etat.OscilloNonBranche) return fin(ssEchec);
    if (!UneVoieLue(graphe)) {
        if (!interrompue) Signale(QStringLiteral("Aucune voie lue : rien n'est écrit"));
        return fin(ssEchec);
    }
    if (!Ecrit(o.sortie, OctetsAcquisition(graphe, liaison.etat.NomOscillo, o.forme)))
        return fin(ssEchec);
    return fin(UneVoieEchouee(graphe) ? ssEchec : ssReussite);
}
