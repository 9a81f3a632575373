/*
 * Picks the graph channels that give Ve, Vs and the phase, and hands their recorded values to the
 * response computation. The values are passed as spans onto the graph's own arrays, so nothing is
 * copied here and the graph must stay unchanged while they are in use.
 */
#include "bode/response_channels.h"

#include "bode/graph.h"
#include "bode/phase.h"

namespace
{

template <class Condition> int PremiereVoieActive(const Tgraphe& graphe, Condition condition)
{
    // Channel 0 is the frequency and can't be a choice, so the search starts at 1.
    for (int j = 1; j < int(graphe.voie.size()); ++j) {
        const Tvoie& v = graphe.voie[std::size_t(j)];
        if (v.Active && condition(v)) return j;
    }
    return -1;
}

int VoieTension(const Tgraphe& graphe, TNumeroVoie entree)
{
    return PremiereVoieActive(graphe, [entree](const Tvoie& v) {
        return v.Unite == QStringLiteral("V") && v.NumVoie == entree;
    });
}

// The recorded values of channel j, or nothing when it is not an active
// channel.
std::span<const double> Valeurs(const Tgraphe& graphe, int j)
{
    if (j < 0 || j >= int(graphe.voie.size())) return {};
    const Tvoie& v = graphe.voie[std::size_t(j)];
    if (!v.Active) return {};
    // The arrays are longer than the recording; only the first NbrePoints values are points.
    return std::span<const double>(v.valeur).first(std::size_t(graphe.NbrePoints));
}

} // namespace

TChoixVoies ChoixVoiesParDefaut(const Tgraphe& graphe)
{
    return {VoieTension(graphe, 1), VoieTension(graphe, 2),
            PremiereVoieActive(graphe, [](const Tvoie& v) { return VoieDePhase(v); })};
}

TReponseFrequence ReponseDuGraphe(const Tgraphe& graphe, const TChoixVoies& choix)
{
    const std::span<const double> f = Valeurs(graphe, 0);
    const std::span<const double> ve = Valeurs(graphe, choix.ve);
    const std::span<const double> vs = Valeurs(graphe, choix.vs);
    // A span is empty for a channel that is off and also before the first point; in both cases the
    // count of points left out is NbrePoints.
    if (f.empty() || ve.empty() || vs.empty()) return {{}, graphe.NbrePoints};
    return ReponseDesMesures(
        f, ve, vs, choix.phase > 0 ? Valeurs(graphe, choix.phase) : std::span<const double>{});
}
