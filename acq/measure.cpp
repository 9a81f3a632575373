/*
 * Takes one reading of the measurements named on the command line and prints their values on one
 * tab-separated line. Each request is matched with a catalogue entry and set up as a channel of a
 * Tgraphe, the measurement cycle fills the channels, and the values are read back by the same
 * positions. Requests are checked before connecting, so an unknown keyword costs no exchange with
 * the instrument.
 */
#include <QStringList>
#include <cmath>
#include <cstdio>

#include "acq/commands.h"
#include "acq/report.h"
#include "acq/tool_link.h"
#include "bode/catalogue.h"
#include "bode/graph.h"
#include "bode/measurement_cycle.h"
#include "bode/silent_measure_view.h"
#include "util/number_format.h"

namespace
{

// The entry whose keyword, for either family, is motCle in any case.
const Tvoie* Entree(const TListeVoies& catalogue, const QByteArray& motCle)
{
    // The first match wins. The pointer returned still belongs to the catalogue, which must
    // outlive its use.
    for (const auto& e : catalogue)
        if (e->Command.compare(motCle, Qt::CaseInsensitive) == 0 ||
            e->CommandMTX.compare(motCle, Qt::CaseInsensitive) == 0)
            return e.get();
    return nullptr;
}

QString MotsCles(const TListeVoies& catalogue)
{
    QStringList mots;
    for (const auto& e : catalogue) {
        const QString ox = QString::fromLatin1(e->Command);
        const QString mtx = QString::fromLatin1(e->CommandMTX);
        // Lists both keywords as ox/mtx when they differ, and a single one when they are equal or
        // the MTX one is empty.
        mots << (ox == mtx || mtx.isEmpty() ? ox : ox + u'/' + mtx);
    }
    return mots.join(QStringLiteral(", "));
}

// The graph's channels 0, 1, ... measure what was asked, in that order, as
// if each had been chosen in the channel dialog; the others are off.
bool Prepare(Tgraphe& graphe, const TListeVoies& catalogue,
             const std::vector<TMesureDemandee>& mesures)
{
    for (Tvoie& v : graphe.voie) v.Active = false;
    // Request i goes to channel i with no bounds check here: LitOptions has already limited the
    // count to kMesuresMax.
    for (std::size_t i = 0; i < mesures.size(); ++i) {
        const TMesureDemandee& m = mesures[i];
        const Tvoie* e = Entree(catalogue, m.motCle);
        if (!e) {
            Signale(QStringLiteral("mesure inconnue du catalogue : %1 (mesures : %2)")
                        .arg(m.texte, MotsCles(catalogue)));
            return false;
        }
        Tvoie& v = graphe.voie[i];
        // The catalogue entry is taken first, then the channel and reference asked for are set
        // over it.
        PrendMesure(v, *e);
        v.NumVoie = TNumeroVoie(m.voie);
        v.NumVoieRef = TNumeroVoie(m.reference);
        v.Active = true;
    }
    return true;
}

} // namespace

int Mesure(TLiaisonOutil& liaison, const TOptionsOutil& o)
{
    const TListeVoies catalogue = CatalogueDesReglages(Signale);
    if (catalogue.empty()) return ssEchec;
    Tgraphe graphe;
    if (!Prepare(graphe, catalogue, o.mesures)) return ssUsage;
    if (!liaison.Connecte()) return ssEchec;

    VueMesureMuette vue;
    TCycleMesure cycle(liaison.canal, liaison.etat, graphe, vue);
    cycle.MesureEtEnregistre();

    // A line for programs: a point unless another separator is asked for.
    const QChar separateur = o.decimale.isNull() ? QChar(u'.') : o.decimale;
    QStringList valeurs;
    bool echec = false;
    for (std::size_t i = 0; i < o.mesures.size(); ++i) {
        const Tvoie& v = graphe.voie[i];
        // An entry is added even for a missing value, marked by NaN, so the later ones keep their
        // place on the line. The reason goes to standard error.
        valeurs << ChaineReel(v.valeurCourante, separateur);
        if (!std::isnan(v.valeurCourante)) continue;
        Signale(
            QStringLiteral("%1 sans valeur : %2").arg(o.mesures[i].texte, CauseEchecLecture(v)));
        echec = true;
    }
    // The line is printed even if some measurements failed; only the status tells the difference.
    std::fputs((valeurs.join(u'\t') + u'\n').toUtf8().constData(), stdout);
    if (std::fflush(stdout) != 0) return ssEchec;
    return echec ? ssEchec : ssReussite;
}
