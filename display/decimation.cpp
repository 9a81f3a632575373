/*
 * Reduces samples to the points worth drawing. When the last x is above the first, PointsVisibles
 * finds the visible range by binary search and feeds it in order to a TColonne, which holds one
 * column back until the next begins, a break comes or the end is reached. Otherwise each valid
 * sample is converted directly, whatever the view's edges.
 */
#include "display/decimation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool Croissante(const std::vector<double>& x)
{
    // Fewer than two samples, equal ends or a NaN at either end give false, and the samples are
    // then kept undecimated.
    return x.size() >= 2 && x.front() < x.back();
}

// One column's samples as they come: their first, lowest, highest and last.
class TColonne
{
public:
    explicit TColonne(std::vector<QPointF>& sortie) : sortie_(sortie) {}

    void Ajoute(qint64 colonne, std::size_t j, QPointF p)
    {
        if (colonne != colonne_) Vide();
        if (vide_) {
            colonne_ = colonne;
            premier_ = bas_ = haut_ = dernier_ = {j, p};
            vide_ = false;
            return;
        }
        // Strict comparisons keep the earliest sample among equal extremes.
        if (p.y() < bas_.p.y()) bas_ = {j, p};
        if (p.y() > haut_.p.y()) haut_ = {j, p};
        dernier_ = {j, p};
    }

    void Coupe()
    {
        // The pending column must go out first, or its points would land after the break. A break
        // is added neither at the start nor after another one.
        Vide();
        if (!sortie_.empty() && !std::isnan(sortie_.back().x())) sortie_.push_back({kNaN, kNaN});
    }

    void Vide()
    {
        if (vide_) return;
        std::array<TPoint, 4> points{premier_, bas_, haut_, dernier_};
        // Sorting by sample index restores the order of drawing and puts repeats side by side: a
        // sample alone in its column fills all four roles but goes out once.
        std::sort(points.begin(), points.end(),
                  [](const TPoint& a, const TPoint& b) { return a.j < b.j; });
        for (std::size_t i = 0; i < points.size(); ++i)
            if (i == 0 || points[i].j != points[i - 1].j) sortie_.push_back(points[i].p);
        vide_ = true;
    }

private:
    struct TPoint {
        std::size_t j;
        QPointF p;
    };
    std::vector<QPointF>& sortie_;
    bool vide_ = true;
    qint64 colonne_ = 0;
    TPoint premier_{}, bas_{}, haut_{}, dernier_{};
};

} // namespace

std::vector<QPointF> PointsVisibles(const std::vector<double>& x, const std::vector<double>& y,
                                    double gauche, double droite, TAffine versX, TAffine versY,
                                    double colonnesParUnite)
{
    std::vector<QPointF> sortie;
    const std::size_t n = std::min(x.size(), y.size());
    if (n == 0) return sortie;
    if (!Croissante(x)) {
        sortie.reserve(n);
        for (std::size_t j = 0; j < n; ++j) {
            if (std::isnan(x[j]) || std::isnan(y[j])) {
                if (!sortie.empty() && !std::isnan(sortie.back().x()))
                    sortie.push_back({kNaN, kNaN});
                continue;
            }
            sortie.push_back({versX(x[j]), versY(y[j])});
        }
        return sortie;
    }
    const auto debut = std::lower_bound(x.begin(), x.begin() + qsizetype(n), gauche);
    const auto fin = std::upper_bound(debut, x.begin() + qsizetype(n), droite);
    // One sample is taken beyond each edge, within bounds. For x = 0 to 9 and a view from 2.5 to
    // 5.5, debut is at 3 and fin at 6, so samples 2 to 6 are kept.
    const std::size_t j0 = std::size_t(std::max<qsizetype>(0, debut - x.begin() - 1));
    const std::size_t j1 = std::min(n, std::size_t(fin - x.begin()) + 1);
    TColonne colonne(sortie);
    for (std::size_t j = j0; j < j1; ++j) {
        if (std::isnan(x[j]) || std::isnan(y[j])) {
            colonne.Coupe();
            continue;
        }
        const QPointF p(versX(x[j]), versY(y[j]));
        // floor, not truncation, which would merge the columns on either side of 0: -0.5 and 0.5
        // would both give 0.
        colonne.Ajoute(qint64(std::floor(p.x() * colonnesParUnite)), j, p);
    }
    // The last column is still pending here and would be lost without this.
    colonne.Vide();
    return sortie;
}
