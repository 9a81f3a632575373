/*
 * Keeps the traces view's state, its edges and cursors, in a TCadrage that these functions change
 * without drawing. ToutAfficher sets the full view and puts the cursors back. The zooms all end in
 * Largeur, which bounds the width around a fixed point, while Decale moves the edges without
 * bounds. Cursor levels go from divisions to curve values through DeDivisions, then to a plain
 * decimal through Niveau.
 */
#include "display/trace_frame.h"

#include <algorithm>
#include <cmath>

#include "display/traces.h"

namespace
{

constexpr double kDemiLargeurXY = kDivisionsX / 2.0;
constexpr double kDemiHauteur = kDivisionsY / 2.0;
constexpr double kEchantillonsMin = 4;
constexpr double kRecordsMax = 10;

bool Croissante(const std::vector<double>& x)
{
    // Only the ends are compared; the values between are taken to be in order, which the binary
    // search in EchantillonProche relies on.
    return x.size() >= 2 && x.front() < x.back();
}

// The full view's width and the narrowest one.
double LargeurPleine(const TTraces& t)
{
    return t.xy ? 2 * kDemiLargeurXY : kDivisionsX * t.abscisse.parDivision;
}

double LargeurMin(const TTraces& t)
{
    if (t.xy) return 2 * kDemiLargeurXY / 1000;
    const std::vector<double>& x = t.abscisse.colonne.Valeurs;
    if (!Croissante(x)) return LargeurPleine(t) / 1000;
    // Four times the mean spacing of the samples: 1001 samples from 0 to 1 give 0.004.
    return kEchantillonsMin * (x.back() - x.front()) / double(x.size() - 1);
}

void Largeur(const TTraces& t, TCadrage& c, double largeur, double ancre)
{
    largeur = std::clamp(largeur, LargeurMin(t), kRecordsMax * LargeurPleine(t));
    // The anchored value is taken from the old edges before they change. From 0 to 10 with ancre
    // 0.25 and a new width of 5, it is 2.5, and the edges become 1.25 and 6.25.
    const double fixe = c.gauche + ancre * (c.droite - c.gauche);
    c.gauche = fixe - ancre * largeur;
    c.droite = c.gauche + largeur;
}

double Puissance10(int e)
{
    return std::pow(10.0, e);
}

} // namespace

const TCourbe* CourbeVerticale(const TTraces& t, const TCadrage& c)
{
    if (t.xy) return &t.voies[1];
    if (t.voies.empty()) return nullptr;
    // The clamp keeps a selection left from a record with more channels within this one.
    return &t.voies[std::size_t(std::clamp(c.selection, 0, int(t.voies.size()) - 1))];
}

const TCourbe* CourbeHorizontaleXY(const TTraces& t)
{
    return t.xy ? &t.voies[0] : nullptr;
}

double EnDivisions(const TCourbe& courbe, double v)
{
    return (v - courbe.centre) / courbe.parDivision;
}

double DeDivisions(const TCourbe& courbe, double d)
{
    return courbe.centre + d * courbe.parDivision;
}

TNiveau Niveau(const TCourbe& courbe, double v, double pas)
{
    int e = courbe.colonne.Derniere;
    // A step of 0.03 gives e = -2, so 1.2345 becomes 123 hundredths, 1.23.
    if (pas > 0 && std::isfinite(pas)) e = int(std::floor(std::log10(pas)));
    // Beyond what a double counts exactly the level is the value itself.
    const double n = std::nearbyint(v / Puissance10(e));
    // 9e15 lies just below 2^53, up to which a double holds every integer; the negated test also
    // catches NaN and infinity.
    if (!(std::fabs(n) < 9e15)) return {v, e};
    return {n * Puissance10(e), e};
}

qint32 EchantillonProche(const TTraces& t, double x)
{
    const std::vector<double>& v = t.abscisse.colonne.Valeurs;
    if (v.empty()) return 0;
    if (Croissante(v)) {
        const auto i = std::lower_bound(v.begin(), v.end(), x);
        if (i == v.begin()) return 0;
        if (i == v.end()) return qint32(v.size() - 1);
        // On a tie the earlier sample wins, as the strict comparison in the search below also has
        // it.
        return qint32(x - *(i - 1) <= *i - x ? i - 1 - v.begin() : i - v.begin());
    }
    // Values that do not increase from first to last, such as a constant column, get a full
    // search.
    qint32 meilleur = 0;
    for (qint32 j = 1; j < qint32(v.size()); ++j)
        if (std::fabs(v[std::size_t(j)] - x) < std::fabs(v[std::size_t(meilleur)] - x))
            meilleur = j;
    return meilleur;
}

void ToutAfficher(const TTraces& t, TCadrage& c)
{
    c.bas = -kDemiHauteur;
    c.haut = kDemiHauteur;
    if (t.xy) {
        c.gauche = -kDemiLargeurXY;
        c.droite = kDemiLargeurXY;
    } else {
        // The abscissa's centre serves here as the value at the left edge, not in the middle.
        c.gauche = t.abscisse.centre;
        c.droite = c.gauche + LargeurPleine(t);
    }
    // With no traces there is nothing to measure: the edges are set, the cursors stay as they
    // were.
    if (t.Vide()) return;
    const double largeur = c.droite - c.gauche;
    // A thousandth of the width stands for one pixel, so the levels do not depend on the window's
    // size.
    const double pasX = largeur / 1000;
    if (const TCourbe* x = CourbeHorizontaleXY(t)) {
        c.x1 = Niveau(*x, DeDivisions(*x, c.gauche + largeur / 4), pasX * x->parDivision);
        c.x2 = Niveau(*x, DeDivisions(*x, c.gauche + 3 * largeur / 4), pasX * x->parDivision);
    } else {
        c.t1 = EchantillonProche(t, c.gauche + largeur / 4);
        c.t2 = EchantillonProche(t, c.gauche + 3 * largeur / 4);
    }
    const TCourbe& y = *CourbeVerticale(t, c);
    const double pasY = (c.haut - c.bas) / 1000 * y.parDivision;
    c.v1 = Niveau(y, DeDivisions(y, 2), pasY);
    c.v2 = Niveau(y, DeDivisions(y, -2), pasY);
}

void ZoomeX(const TTraces& t, TCadrage& c, double facteur, double ancre)
{
    Largeur(t, c, (c.droite - c.gauche) * facteur, ancre);
}

void ZoomeCrans(const TTraces& t, TCadrage& c, int crans, double ancre)
{
    constexpr double eps = 1e-9;
    double pas = (c.droite - c.gauche) / kDivisionsX;
    // The small excess moves the width off the step it stands on; without it Pas125 could return
    // that same step and the wheel would do nothing.
    for (; crans < 0; ++crans) pas = Pas125(pas * (1 + eps));
    for (; crans > 0; --crans) {
        // The 1-2-5 step before: 5 gives 2, 2 gives 1, 1 gives 0.5.
        double avant = Pas125(pas * (1 - eps));
        while (avant >= pas * (1 - eps)) avant = Pas125(avant / 2.5 * (1 - eps));
        pas = avant;
    }
    // The steps are counted without limits; Largeur applies them once at the end, so the final
    // width need not be a 1-2-5 step.
    Largeur(t, c, pas * kDivisionsX, ancre);
}

void ZoomeBoite(const TTraces& t, TCadrage& c, double gauche, double droite, double bas,
                double haut)
{
    if (droite < gauche) std::swap(gauche, droite);
    if (haut < bas) std::swap(haut, bas);
    // The edges are set before the call because Largeur reads its fixed point from them. Anchored
    // at 0.5, a box that is too narrow widens about its own middle.
    c.gauche = gauche;
    c.droite = droite;
    Largeur(t, c, droite - gauche, 0.5);
    // A box with almost no height changes only the abscissa; a zero height would leave no vertical
    // scale.
    if (haut - bas > 1e-6) {
        c.bas = bas;
        c.haut = haut;
    }
}

void Decale(TCadrage& c, double fractionX, double fractionY)
{
    // Both edges move by the same amount, so the zoom is kept: 0 to 10 moved by 0.1 becomes 1 to
    // 11.
    const double dx = fractionX * (c.droite - c.gauche);
    const double dy = fractionY * (c.haut - c.bas);
    c.gauche += dx;
    c.droite += dx;
    c.bas += dy;
    c.haut += dy;
}
