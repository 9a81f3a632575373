/*
 * Turns raw readings into a response ready for interpolation and fitting. Readings without a
 * usable gain are counted and dropped, the rest are sorted by frequency, and the phases are
 * unwrapped last, since unwrapping compares neighbours in frequency.
 */
#include "bode/frequency_response.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bode/phase.h"

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool PositifFini(double x)
{
    return std::isfinite(x) && x > 0;
}

// Each phase within half a turn of the last one before it, as the saved
// files have them; points without a phase are stepped over.
void DerouleLesPhases(std::vector<TPointReponse>& points)
{
    double precedente = kNaN;
    for (TPointReponse& p : points) {
        if (std::isnan(p.phase)) continue;
        if (!std::isnan(precedente)) p.phase = PhaseDeroulee(p.phase, precedente);
        // Keeps the unwrapped value, so turns add up along the curve: 170, -170, -160 becomes 170,
        // 190, 200.
        precedente = p.phase;
    }
}

} // namespace

std::size_t IndiceDuGainMaximal(const TReponseFrequence& r)
{
    // Without points this gives index 0, which designates nothing.
    const auto sommet = std::max_element(
        r.points.begin(), r.points.end(),
        [](const TPointReponse& a, const TPointReponse& b) { return a.gain < b.gain; });
    return std::size_t(sommet - r.points.begin());
}

TReponseFrequence ReponseDesMesures(std::span<const double> f, std::span<const double> ve,
                                    std::span<const double> vs, std::span<const double> phase)
{
    TReponseFrequence r;
    const std::size_t n = std::min({f.size(), ve.size(), vs.size()});
    for (std::size_t i = 0; i < n; ++i) {
        const double rapport = vs[i] / ve[i];
        // Testing the ratio covers both voltages: a zero Ve gives infinity or NaN, a zero Vs gives
        // 0, and none of them passes.
        if (!PositifFini(f[i]) || !PositifFini(rapport)) {
            ++r.ecartes;
            continue;
        }
        const double p = i < phase.size() ? phase[i] : kNaN;
        // An infinite phase is stored as NaN too, the one mark for "no phase" that the other code
        // tests.
        r.points.push_back({f[i], 20 * std::log10(rapport), std::isfinite(p) ? p : kNaN});
    }
    std::stable_sort(r.points.begin(), r.points.end(),
                     [](const TPointReponse& a, const TPointReponse& b) { return a.f < b.f; });
    DerouleLesPhases(r.points);
    return r;
}
