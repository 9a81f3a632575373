/*
 * Computes the frequencies of a sweep, checks that the plan can run, and gives the wait for each
 * point. Refus counts points by building the real list, so the check against the table's size
 * cannot disagree with what the sweep visits. An invalid plan gives an empty list.
 */
#include "gen/sweep_plan.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kDemiPas = 0.5;

bool Valide(const TPlanBalayage& p)
{
    return p.de > 0 && p.a > 0 && std::isfinite(p.de) && std::isfinite(p.a) && p.parDecade > 0 &&
           p.parDecade <= 1000;
}

} // namespace

std::vector<double> TPlanBalayage::Frequences() const
{
    if (!Valide(*this)) return {};
    const double pas = (a >= de ? 1.0 : -1.0) / parDecade; // decades per step
    const double decades = std::log10(a / de);
    // Steps that stay more than half a step short of "a"; "a" comes last.
    const auto pleins = static_cast<int>(std::ceil(decades / pas - kDemiPas));
    std::vector<double> f;
    for (int k = 0; k < std::max(pleins, 0); ++k) f.push_back(de * std::pow(10.0, k * pas));
    f.push_back(a);
    return f;
}

QString TPlanBalayage::Refus(int dejaEnregistres) const
{
    if (!Valide(*this))
        return QStringLiteral("Balayage impossible : les fréquences doivent être positives et le "
                              "nombre de points par décade entre 1 et 1000");
    // Written as a negation so that NaN is refused too.
    if (!(amplitude > 0) || !std::isfinite(amplitude))
        return QStringLiteral("Balayage impossible : l'amplitude doit être positive");
    if (stabilisationMs < 0)
        return QStringLiteral("Balayage impossible : le temps de stabilisation doit être positif");
    const auto points = static_cast<int>(Frequences().size());
    if (points + dejaEnregistres <= kPointsTableau) return {};
    if (dejaEnregistres == 0)
        return QStringLiteral("Le balayage compte %1 points : le tableau en garde %2 au plus")
            .arg(points)
            .arg(kPointsTableau);
    return QStringLiteral("Le balayage compte %1 points et %2 sont déjà enregistrés : le tableau "
                          "en garde %3 au plus")
        .arg(points)
        .arg(dejaEnregistres)
        .arg(kPointsTableau);
}

int AttenteMs(const TPlanBalayage& plan, double hz)
{
    // Ten periods in milliseconds: 1000 at 10 Hz, 200 at 50 Hz. The cap of one hour keeps the
    // conversion to int in range at very low frequencies, and does not limit stabilisationMs.
    const double dixPeriodes = std::ceil(10'000.0 / hz);
    return std::max(plan.stabilisationMs, static_cast<int>(std::min(dixPeriodes, 3.6e6)));
}
