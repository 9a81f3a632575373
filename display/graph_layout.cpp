/*
 * Turns each channel's range into the coefficients a and b of a screen scale, then places grid
 * lines, labels and point boxes on it without painting. PlaceCourbe has to run first: it sets the
 * frequency scale and those of the active channels, and echelleValide tells whether all of them
 * hold. GeometrieAxe and CaseCroix then work from these scales, turning values into pixels through
 * GrandeurToEcran.
 */
#include "display/graph_layout.h"

#include <cmath>
#include <limits>

#include "bode/graph.h"
#include "util/number_format.h"

namespace
{

bool Utilisable(const TPlaceVoie& p)
{
    // Equal bounds divide by zero and give an infinite or NaN a, caught here; a zero a would put
    // every value on one pixel.
    return std::isfinite(p.a) && std::isfinite(p.b) && p.a != 0;
}

void LignesVerticales(TGeometrieAxe& g, const TRectangle& limite, int x, bool pointille)
{
    g.lignes.push_back({x, limite.Top, x, limite.Bottom, pointille});
}

void AxeLog(TGeometrieAxe& g, const Tvoie& f0, const TPlaceVoie& place, const TRectangle& limite)
{
    const double r = std::log10(f0.maxi / f0.mini);
    // Bounds go to the nearest decade, so a line may fall off the plot: 20 to 20000 gives decades
    // 10 to 10000, and DrawAxis leaves out the one at 10.
    const int d1 = static_cast<int>(std::nearbyint(std::log10(f0.mini)));
    const int d2 = static_cast<int>(std::nearbyint(std::log10(f0.maxi)));
    for (int d = d1; d <= d2; ++d) {
        const double decade = std::pow(10.0, d);
        const int x = place.GrandeurToEcran(decade);
        LignesVerticales(g, limite, x, false);
        g.legendes.push_back({x, limite.Bottom + 2, ChaineAvecPrefixe(f0.Unite, decade)});
        // Beyond four decades the minor lines would crowd the plot.
        if (r > 4) continue;
        for (int k = 2; k <= 9; ++k)
            LignesVerticales(g, limite, place.GrandeurToEcran(k * decade), true);
    }
}

void AxeLin(TGeometrieAxe& g, const Tvoie& f0, const TPlaceVoie& place, const TRectangle& limite)
{
    for (int i = 1; i <= 4; ++i) {
        // Fifths of maxi counted from zero, not from mini: a maxi of 1000 gives 200, 400, 600 and
        // 800.
        const double f = i * f0.maxi / 5;
        const int x = place.GrandeurToEcran(f);
        LignesVerticales(g, limite, x, true);
        g.legendes.push_back({x, limite.Bottom + 2, ChaineAvecPrefixe(f0.Unite, f)});
    }
}

} // namespace

qint32 TPlaceVoie::GrandeurToEcran(double x) const
{
    if (AxeLog) {
        // Negated so that NaN is refused along with zero and negative values.
        if (!(x > 0)) return -1;
        x = std::log10(x);
    }
    const double y = std::nearbyint(a * x + b);
    // Checked before the cast, since converting a double outside the 32-bit range is undefined.
    if (!std::isfinite(y) || y < std::numeric_limits<qint32>::min() ||
        y > std::numeric_limits<qint32>::max())
        return -1;
    return static_cast<qint32>(y);
}

void TDispositionGraphe::PlaceCourbe(const Tgraphe& graphe, const TRectangle& courbe)
{
    LimiteCourbe = courbe;
    // Integer division: a plot 600 pixels high gives 2 + 1 = 3, and the point size is at least 1
    // for any height from zero up.
    dimPoint = (LimiteCourbe.Bottom - LimiteCourbe.Top) / 220 + 1;
    echelleValide = EchelleFrequence(voie[0], graphe.voie[0], LimiteCourbe);
    for (std::size_t j = 1; j < voie.size(); ++j) {
        // An inactive channel is not scaled, so its bounds cannot invalidate the layout.
        if (graphe.voie[j].Active && !EchelleMesure(voie[j], graphe.voie[j], LimiteCourbe))
            echelleValide = false;
    }
}

bool EchelleFrequence(TPlaceVoie& place, const Tvoie& f0, const TRectangle& limite)
{
    const double largeur = limite.Right - limite.Left;
    place.AxeLog = f0.AxeLog;
    if (f0.AxeLog) {
        if (!(f0.mini > 0 && f0.maxi > 0)) return false;
        // With 20 to 20000 over 900 pixels from Left = 0, a is 300 per decade and b about -390.3,
        // so 200 lands on 300.
        place.a = largeur / std::log10(f0.maxi / f0.mini);
        place.b = limite.Left - std::log10(f0.mini) * place.a;
    } else {
        place.a = largeur / (f0.maxi - f0.mini);
        place.b = limite.Left - f0.mini * place.a;
    }
    return Utilisable(place);
}

bool EchelleMesure(TPlaceVoie& place, const Tvoie& v, const TRectangle& limite)
{
    place.AxeLog = v.AxeLog;
    // Screen y grows downward, so a is negative for maxi above mini: 0 to 10 between Top 0 and
    // Bottom 400 gives a = -40, b = 400, and 5 lands on 200.
    place.a = (limite.Top - limite.Bottom) / (v.maxi - v.mini);
    place.b = limite.Bottom - v.mini * place.a;
    return Utilisable(place);
}

TGeometrieAxe GeometrieAxe(const Tvoie& f0, const TPlaceVoie& place, const TRectangle& limite,
                           int h)
{
    TGeometrieAxe g;
    for (int i = 0; i <= 10; ++i) {
        // Multiplying before dividing spreads the rounding and puts the last line exactly on
        // Bottom.
        const int y = limite.Top + (limite.Bottom - limite.Top) * i / 10;
        g.lignes.push_back({limite.Left, y, limite.Right, y, true});
    }
    if (f0.AxeLog)
        AxeLog(g, f0, place, limite);
    else
        AxeLin(g, f0, place, limite);
    g.legendes.push_back({limite.Right - 2 * h, limite.Bottom + 2, f0.Nom});
    return g;
}

std::optional<TCase> CaseCroix(const TPlaceVoie& f0, const TPlaceVoie& v, double xr, double yr,
                               double dxr, double dyr, int dimPoint)
{
    const qint64 xa = f0.GrandeurToEcran(xr - dxr);
    const qint64 xb = f0.GrandeurToEcran(xr + dxr);
    // Any negative coordinate drops the box, not just -1. On a logarithmic axis this includes a
    // half-width that reaches down to zero.
    if (xa < 0 || xb < 0) return std::nullopt;
    // The lower value has the larger y, hence ya - yb for the half-height below: 210 and 190 give
    // centre 200 and half-height 10.
    const qint64 ya = v.GrandeurToEcran(yr - dyr);
    const qint64 yb = v.GrandeurToEcran(yr + dyr);
    if (ya < 0 || yb < 0) return std::nullopt;
    // 64 bits: two coordinates near the 32-bit limit still add up.
    return TCase{(xa + xb) / 2, (ya + yb) / 2, std::max<qint64>((xb - xa) / 2, dimPoint),
                 std::max<qint64>((ya - yb) / 2, dimPoint)};
}
