/*
 * Prepares an acquisition for export: names its channels, removes regularly spaced empty samples,
 * and finds one turn of an XY trace. The first two steps change graphe in place, while
 * ChercheCycle only reads and returns indexes. Those indexes hold for the arrays as they are at
 * the call, so compaction has to come first.
 */
#include "export/osc_steps.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int kDebutCompacte = 22; // samples searched for the empty pattern
constexpr int kPasMax = 20;
constexpr int kBlocsCompares = 8;
constexpr qint32 kCycleMin = 16;
constexpr double kQuitte = 0.5; // fractions of each channel's full range
constexpr double kRevient = 0.05;

// The positions of the empty samples within block j of stride s.
bool MemeMotif(const vecteurOsc& v, int s, int j)
{
    for (int b = 0; b < s; ++b)
        if ((v[j * s + b] == 0) != (v[b] == 0)) return false;
    return true;
}

int PasDuMotif(const vecteurOsc& v)
{
    // Strides rise, so the shortest period wins: 2 is returned rather than 4. A stride of 20 reads
    // up to index 179, which v must hold. A record without zeros would match at 2, so the caller
    // looks for a zero first.
    for (int s = 2; s <= kPasMax; ++s) {
        int j = 1;
        while (j <= kBlocsCompares && MemeMotif(v, s, j)) ++j;
        if (j > kBlocsCompares) return s;
    }
    return 0;
}

struct TEtendue {
    qint32 min, max;
};

TEtendue Etendue(const vecteurOsc& v, qint32 debut, qint32 fin)
{
    const auto [mini, maxi] = std::minmax_element(v.begin() + debut, v.begin() + fin + 1);
    return {*mini, *maxi};
}

// The first index of the extreme of v over [debut, fin].
qint32 PremierMax(const vecteurOsc& v, qint32 debut, qint32 fin)
{
    return qint32(std::max_element(v.begin() + debut, v.begin() + fin + 1) - v.begin());
}

qint32 PremierMin(const vecteurOsc& v, qint32 debut, qint32 fin)
{
    return qint32(std::min_element(v.begin() + debut, v.begin() + fin + 1) - v.begin());
}

} // namespace

void RenommeVoies(TgrapheOsc& graphe)
{
    for (int i = 1; i <= 4; ++i) {
        TvoieOscillo& v = graphe.voie[i];
        if (!v.Active) continue;
        QString nom = v.NomSaisi.isEmpty() ? QStringLiteral("V%1").arg(i) : v.NomSaisi;
        // Channels are named in rising order, so lower ones already have their final names. "U"
        // typed for both CH1 and CH2 gives "U" and "U2".
        for (int k = 1; k < i; ++k)
            if (nom == graphe.voie[k].Nom) nom += QString::number(i);
        v.Nom = nom;
        v.Signif = v.SignifSaisi;
    }
}

void CompacteDonnees(TgrapheOsc& graphe, indiceVoieOsc reference)
{
    const vecteurOsc& v = *graphe.voie[reference].Valeur;
    const auto debut = v.begin(), fin = v.begin() + kDebutCompacte;
    if (std::find(debut, fin, 0) == fin) return;
    const auto plein = std::find_if(debut, fin, [](qint32 x) { return x != 0; });
    // Nothing but zeros: there is no sample to start from.
    if (plein == fin) return;
    const int s = PasDuMotif(v);
    if (s == 0) return;
    const qint32 o = qint32(plein - debut);
    // Only acquired samples are kept: with an offset past the first period
    // the last kept sample would lie beyond the record, even beyond the array.
    qint32 n = graphe.NbreData / s;
    // Example: s = 2, o = 20 and 100 samples give n = 50, whose last index would be 118; n becomes
    // 40 and the last index 98.
    if (n > 0 && o + s * (n - 1) >= graphe.NbreData) n = (graphe.NbreData - o + s - 1) / s;
    n = std::max(n, 0);
    for (int c = 1; c <= 4; ++c) {
        vecteurOsc& w = *graphe.voie[c].Valeur;
        // Copying in place works because the source index is never below i, so no sample is
        // overwritten before it is read. The same o and s for all four channels keep them aligned
        // in time.
        for (qint32 i = 0; i < n; ++i) w[i] = w[o + s * i];
    }
    graphe.NbreData = n;
    graphe.voie[0].increment *= s;
}

TFenetreOsc ChercheCycle(const vecteurOsc& P, const vecteurOsc& Q, qint32 N)
{
    const TFenetreOsc tout{0, N - 1};
    if (N < kCycleMin || N > kEchantillonsMax + 1) return tout;
    const TEtendue eP = Etendue(P, 1, N - 1), eQ = Etendue(Q, 1, N - 1);
    // A flat channel has no range to divide by.
    if (eP.max == eP.min || eQ.max == eQ.min) return tout;
    const double kP = 1.0 / (double(eP.max) - eP.min), kQ = 1.0 / (double(eQ.max) - eQ.min);

    const qint32 moitie = N / 2;
    // The search starts from the first half so that a turn has room to close.
    const qint32 r = std::min({PremierMax(P, 1, moitie), PremierMin(P, 1, moitie),
                               PremierMax(Q, 1, moitie), PremierMin(Q, 1, moitie)});
    // Distance from sample r, each channel scaled by its own range so both weigh alike: 10 out of
    // 100 on P and 1 out of 20 on Q give 0.15.
    const auto d = [&](qint32 s) {
        return std::fabs(double(Q[s]) - Q[r]) * kQ + std::fabs(double(P[s]) - P[r]) * kP;
    };
    const qint32 dernier = N - 1;
    qint32 s = r;
    // The trace must first move away from r, or the samples right after it would pass for the
    // return.
    do ++s;
    while (!(d(s) > kQuitte || s == dernier));
    if (s == dernier) return tout;
    do ++s;
    while (!(d(s) < kRevient || s == dernier));
    if (s == dernier) return tout;
    qint32 f = s;
    double meilleur = kRevient;
    // f starts at the first sample of the return and moves on when a later one beats meilleur,
    // until the trace leaves again or the record ends.
    do {
        ++s;
        if (d(s) < meilleur) {
            meilleur = d(s);
            f = s;
        }
    } while (!(d(s) > kRevient || s == dernier));
    if (f < dernier) ++f;
    return {r, f};
}
