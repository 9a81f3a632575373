/*
 * Reads a response between its measured points, either the value at a frequency or the frequency
 * at which a level is crossed. Both walk the points while remembering the last usable one, and
 * rely on them being in order of rising frequency.
 */
#include "bode/response_interpolation.h"

#include <cmath>
#include <limits>

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The frequency a fraction t of the way from a to b, in log f.
double FrequenceEntre(const TPointReponse& a, const TPointReponse& b, double t)
{
    return a.f * std::pow(b.f / a.f, t);
}

} // namespace

double ValeurEn(const TReponseFrequence& r, TGrandeurReponse grandeur, double f)
{
    const TPointReponse* avant = nullptr;
    for (const TPointReponse& p : r.points) {
        const double y = p.*grandeur;
        if (std::isnan(y)) continue;
        if (p.f == f) return y;
        if (p.f > f) {
            if (!avant) return kNaN;
            // Between 100 and 10000 Hz, f = 1000 gives t = 0.5, half way in log f, so the result
            // is the mean of the two values.
            const double t = std::log(f / avant->f) / std::log(p.f / avant->f);
            return avant->*grandeur + t * (y - avant->*grandeur);
        }
        avant = &p;
    }
    return kNaN;
}

double Croisement(const TReponseFrequence& r, TGrandeurReponse grandeur, double niveau,
                  std::size_t depuis, int sens)
{
    const TPointReponse* avant = nullptr;
    // For sens -1 the unsigned addition wraps to a step down; going below 0 gives a huge index,
    // which ends the loop.
    for (std::size_t i = depuis; i < r.points.size(); i += std::size_t(sens)) {
        const TPointReponse& p = r.points[i];
        const double ecart = p.*grandeur - niveau;
        if (std::isnan(ecart)) continue;
        if (ecart == 0) return p.f;
        if (avant) {
            const double ecartAvant = avant->*grandeur - niveau;
            // A change of sign brackets the level: from -1 to -5 around -3 the gaps are 2 and -2,
            // so t = 2 / 4 = 0.5.
            if ((ecart < 0) != (ecartAvant < 0))
                return FrequenceEntre(*avant, p, ecartAvant / (ecartAvant - ecart));
        }
        avant = &p;
    }
    return kNaN;
}
