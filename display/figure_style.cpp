/*
 * Supplies the font, the pens and the sampling density that the graphs share.
 */
#include "display/figure_style.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

namespace
{

constexpr double kColonnesVectorielles = 4;

} // namespace

QFont PoliceFigure()
{
    QFont police(QStringLiteral("Calibri"));
    police.setPixelSize(int(kPixelsTexteFigure));
    police.setStyleStrategy(QFont::PreferNoShaping);
    return police;
}

QPen TraitFigure(const QColor& couleur, Qt::PenStyle style)
{
    QPen pen(couleur, 0, style);
    pen.setCosmetic(true);
    return pen;
}

double ColonnesParUnite(const QPainter& p)
{
    // An image of pixel ratio 2 painted unscaled gives 2 columns a unit. The floor of 1 also
    // covers a zero or negative horizontal scale.
    if (p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster)
        return std::max(1.0, p.device()->devicePixelRatioF() * p.worldTransform().m11());
    return kColonnesVectorielles;
}
