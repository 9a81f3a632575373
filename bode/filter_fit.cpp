#include "bode/filter_fit.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <unsupported/Eigen/LevenbergMarquardt>

#include "bode/cutoff.h"
#include "bode/response_interpolation.h"

namespace
{

constexpr double kNeperParDb = std::numbers::ln10 / 20;
constexpr double kDegParRad = 180 / std::numbers::pi;
// A fitted frequency this far beyond the measured range is one the points
// say nothing about: the fit ran away along a flat valley.
constexpr double kHorsPlage = 100;

// The fit works on logarithms, ln K, ln f0 and ln Q: the values stay
// positive, and a step of 10 % weighs the same at 10 Hz as at 100 kHz.
Eigen::VectorXd ParametresDe(const TModeleFiltre& m)
{
    Eigen::VectorXd p(SecondOrdre(m.genre) ? 3 : 2);
    p[0] = std::log(m.K);
    p[1] = std::log(m.f0);
    if (p.size() == 3) p[2] = std::log(m.Q);
    return p;
}

TModeleFiltre ModeleDe(TGenreFiltre genre, const Eigen::VectorXd& p)
{
    TModeleFiltre m{genre, std::exp(p[0]), std::exp(p[1])};
    if (p.size() == 3) m.Q = std::exp(p[2]);
    return m;
}

// One complex value per point laid into a column of residuals: the real
// parts, one per point, then the imaginary parts of the points that have a
// phase.
template <class Colonne, class Valeur>
void Range(const std::vector<TPointReponse>& points, Colonne&& colonne, Valeur valeur)
{
    Eigen::Index k = 0, kPhase = Eigen::Index(points.size());
    for (const TPointReponse& p : points) {
        const std::complex<double> v = valeur(p);
        colonne(k++) = v.real();
        if (!std::isnan(p.phase)) colonne(kPhase++) = v.imag();
    }
}

// The residual of a point is ln(H_mesuré / H_modèle): its real part is the
// gain's error in nepers, its imaginary part the phase's in radians. Being
// relative, it weighs every decade alike, where the plain difference of the
// complex ratios would let the points of highest gain decide alone and a
// filter's stop band would count for nothing; and 1 % on the gain weighs
// as 0.01 rad (0.57°) on the phase, one spread for both.
class TResidus : public Eigen::DenseFunctor<double>
{
public:
    TResidus(const TReponseFrequence& reponse, TGenreFiltre genre, int inconnues, int residus)
        : DenseFunctor(inconnues, residus), points_(reponse.points), genre_(genre)
    {
    }

    int operator()(const Eigen::VectorXd& p, Eigen::VectorXd& r) const
    {
        const TModeleFiltre m = ModeleDe(genre_, p);
        Range(points_, r, [&m](const TPointReponse& pt) {
            const std::complex<double> h = Transmittance(m, pt.f);
            const double phase = std::remainder(pt.phase - std::arg(h) * kDegParRad, 360);
            return std::complex<double>(pt.gain * kNeperParDb - std::log(std::abs(h)),
                                        phase / kDegParRad);
        });
        return r.allFinite() ? 0 : -1;
    }

    // Central differences of ln H, taken as the logarithm of a ratio close
    // to 1, so that no phase wraps between the two sides.
    int df(const Eigen::VectorXd& p, Eigen::MatrixXd& J) const
    {
        constexpr double h = 1e-5;
        for (Eigen::Index j = 0; j < p.size(); ++j) {
            Eigen::VectorXd plus = p, moins = p;
            plus[j] += h;
            moins[j] -= h;
            const TModeleFiltre mPlus = ModeleDe(genre_, plus), mMoins = ModeleDe(genre_, moins);
            Range(points_, J.col(j), [&](const TPointReponse& pt) {
                return -std::log(Transmittance(mPlus, pt.f) / Transmittance(mMoins, pt.f)) /
                       (2 * h);
            });
        }
        return J.allFinite() ? 0 : -1;
    }

private:
    const std::vector<TPointReponse>& points_;
    TGenreFiltre genre_;
};

double Degres(std::complex<double> h)
{
    return std::arg(h) * kDegParRad;
}

// Where the measured phase passes the model's phase at f0 (-45° for an RC
// low-pass, -90° for a second-order one...), the model's phase far below f0
// telling which turn the unwrapped phases are on. NaN without phases.
double FrequenceParLaPhase(const TReponseFrequence& r, TGenreFiltre genre)
{
    const auto premier = std::find_if(r.points.begin(), r.points.end(),
                                      [](const TPointReponse& p) { return !std::isnan(p.phase); });
    if (premier == r.points.end()) return TAjustement::kAucune;
    const TModeleFiltre unite{genre, 1, 1};
    const double tours =
        360 * std::nearbyint((premier->phase - Degres(Transmittance(unite, 1e-6))) / 360);
    return Croisement(r, &TPointReponse::phase, Degres(Transmittance(unite, 1)) + tours,
                      std::size_t(premier - r.points.begin()), +1);
}

// Without phases: the cut-off, the centre of the band, or the peak of a
// resonance that rises above the plateau by more than 3 dB.
double FrequenceParLeGain(const TReponseFrequence& r, TGenreFiltre genre, const TCoupures& c)
{
    if (!SecondOrdre(genre)) return c.fc;
    if (genre == gfPasseBande2) return c.f0;
    const TPointReponse& sommet = r.points[IndiceDuGainMaximal(r)];
    return sommet.gain > c.gainReference - kNiveauCoupureDb ? sommet.f : c.fc;
}

// A start the fit converges from: f0 where the phases or else the gains put
// it, K from the reference gain, Q from the bandwidth or from the gain at
// f0 (|H(f0)| = K·Q for the second-order low- and high-pass).
TModeleFiltre Depart(const TReponseFrequence& r, TGenreFiltre genre)
{
    const TCoupures c = Coupures(r, FormeDuGenre(genre));
    TModeleFiltre m{genre, std::pow(10.0, c.gainReference / 20)};
    m.f0 = FrequenceParLaPhase(r, genre);
    if (std::isnan(m.f0)) m.f0 = FrequenceParLeGain(r, genre, c);
    if (std::isnan(m.f0)) m.f0 = std::sqrt(r.points.front().f * r.points.back().f);
    if (!SecondOrdre(genre)) return m;
    const double q =
        genre == gfPasseBande2
            ? c.f0 / c.bande
            : std::pow(10.0, (ValeurEn(r, &TPointReponse::gain, m.f0) - c.gainReference) / 20);
    if (std::isfinite(q)) m.Q = std::clamp(q, 0.1, 100.0);
    return m;
}

bool Converge(Eigen::LevenbergMarquardtSpace::Status statut)
{
    using namespace Eigen::LevenbergMarquardtSpace;
    switch (statut) {
    case RelativeReductionTooSmall:
    case RelativeErrorTooSmall:
    case RelativeErrorAndReductionTooSmall:
    case CosinusTooSmall:
    case FtolTooSmall: // the tolerances met at the machine's precision
    case XtolTooSmall:
    case GtolTooSmall:
        return true;
    default:
        return false;
    }
}

TAjustement Echec(const QString& raison)
{
    TAjustement a;
    a.raison = raison;
    return a;
}

} // namespace

TAjustement Ajuste(const TReponseFrequence& reponse, TGenreFiltre genre)
{
    const int n = SecondOrdre(genre) ? 3 : 2;
    const auto phases = std::count_if(reponse.points.begin(), reponse.points.end(),
                                      [](const TPointReponse& p) { return !std::isnan(p.phase); });
    const int m = int(reponse.points.size() + std::size_t(phases));
    // One residual more than the unknowns, for an estimate of their spread.
    if (m <= n) return Echec(QStringLiteral("Trop peu de points pour ajuster ce modèle"));

    TResidus residus(reponse, genre, n, m);
    Eigen::VectorXd p = ParametresDe(Depart(reponse, genre));
    Eigen::LevenbergMarquardt<TResidus> lm(residus);
    if (!Converge(lm.minimize(p)) || !p.allFinite())
        return Echec(QStringLiteral("L'ajustement ne converge pas"));

    TAjustement a;
    a.modele = ModeleDe(genre, p);
    if (a.modele.f0 < reponse.points.front().f / kHorsPlage ||
        a.modele.f0 > reponse.points.back().f * kHorsPlage)
        return Echec(QStringLiteral("L'ajustement ne converge pas : la fréquence ajustée sort "
                                    "de la plage mesurée"));

    Eigen::VectorXd r(m);
    Eigen::MatrixXd J(m, n);
    residus(p, r);
    residus.df(p, J);
    // Standard uncertainties from the covariance s²·(JᵀJ)⁻¹ at the optimum,
    // with s² = Σr²/(m − n) the residuals' variance; the values are the
    // exponentials of the parameters, so u(x) = x·u(ln x).
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> jtj(J.transpose() * J);
    const Eigen::VectorXd valeurs = jtj.eigenvalues();
    if (!(valeurs.minCoeff() > 1e-12 * valeurs.maxCoeff()))
        return Echec(QStringLiteral("Les points ne déterminent pas les valeurs de ce modèle"));
    const Eigen::MatrixXd cov = r.squaredNorm() / (m - n) * jtj.eigenvectors() *
                                valeurs.cwiseInverse().asDiagonal() *
                                jtj.eigenvectors().transpose();
    a.converge = true;
    a.uK = a.modele.K * std::sqrt(cov(0, 0));
    a.uF0 = a.modele.f0 * std::sqrt(cov(1, 1));
    if (n == 3) a.uQ = a.modele.Q * std::sqrt(cov(2, 2));
    const auto gains = Eigen::Index(reponse.points.size());
    a.rmsDb = std::sqrt(r.head(gains).squaredNorm() / double(gains)) / kNeperParDb;
    if (phases > 0)
        a.rmsDeg = std::sqrt(r.tail(phases).squaredNorm() / double(phases)) * kDegParRad;
    return a;
}
