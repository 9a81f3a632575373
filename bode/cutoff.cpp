/*
 * Reads the cut-off frequencies off a measured response. The kind of filter comes from the caller
 * or is deduced from the two ends of the curve; it settles the reference gain and the direction of
 * the search. Croisement then finds where the gain crosses the cut-off level, and the phase is
 * interpolated at that frequency.
 */
#include "bode/cutoff.h"

#include <cmath>

#include "bode/response_interpolation.h"

namespace
{

TFormeReponse FormeLue(const TReponseFrequence& r)
{
    // With a maximum of 0 dB the threshold is about -3.01 dB: ends at 0 and -20 dB read as a
    // low-pass, ends at -20 and -15 dB as a band-pass.
    const double seuil = r.points[IndiceDuGainMaximal(r)].gain + kNiveauCoupureDb;
    const double premier = r.points.front().gain;
    const double dernier = r.points.back().gain;
    const bool basPlat = premier >= seuil;
    const bool hautPlat = dernier >= seuil;
    if (basPlat && hautPlat) return premier >= dernier ? frPasseBas : frPasseHaut;
    if (basPlat) return frPasseBas;
    return hautPlat ? frPasseHaut : frPasseBande;
}

} // namespace

bool TCoupures::Trouvee() const
{
    return !std::isnan(fc) || !std::isnan(f1) || !std::isnan(f2);
}

TCoupures Coupures(const TReponseFrequence& reponse, std::optional<TFormeReponse> forme)
{
    TCoupures c;
    // FormeLue is evaluated below even when forme is given, and it needs at least one point.
    if (reponse.points.empty()) return c;
    c.forme = forme.value_or(FormeLue(reponse));
    const std::size_t dernier = reponse.points.size() - 1;
    // Captures c by reference: gainReference must be set before each call, or the level is NaN.
    const auto coupure = [&](std::size_t depuis, int sens) {
        return Croisement(reponse, &TPointReponse::gain, c.gainReference + kNiveauCoupureDb, depuis,
                          sens);
    };
    const auto phase = [&](double f) { return ValeurEn(reponse, &TPointReponse::phase, f); };
    switch (c.forme) {
    case frPasseBas:
        c.gainReference = reponse.points.front().gain;
        c.fc = coupure(0, +1);
        c.phaseFc = phase(c.fc);
        break;
    case frPasseHaut:
        c.gainReference = reponse.points.back().gain;
        c.fc = coupure(dernier, -1);
        c.phaseFc = phase(c.fc);
        break;
    case frPasseBande: {
        const std::size_t sommet = IndiceDuGainMaximal(reponse);
        c.gainReference = reponse.points[sommet].gain;
        c.f1 = coupure(sommet, -1);
        c.f2 = coupure(sommet, +1);
        // One missing side makes both bande and f0 NaN, while the side that was found is kept.
        // With 100 Hz and 10 kHz, bande is 9900 Hz and f0 1000 Hz.
        c.bande = c.f2 - c.f1;
        c.f0 = std::sqrt(c.f1 * c.f2);
        c.phaseF1 = phase(c.f1);
        c.phaseF2 = phase(c.f2);
        break;
    }
    }
    return c;
}
