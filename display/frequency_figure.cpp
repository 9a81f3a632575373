/*
 * Makes a TFigure from a Tgraphe: the plot above, its caption below. FigureGraphe only packs a
 * drawing routine; at each drawing, that routine lays out the caption for the zone's width, gives
 * the plot the height left over, then paints both. The caption must come first, since the number
 * of rows it wraps to decides the plot's size.
 */
#include "display/frequency_figure.h"

#include <QFontMetricsF>
#include <QPainter>

#include "bode/bode_texts.h"
#include "bode/graph.h"
#include "display/caption.h"
#include "display/figure_style.h"
#include "display/frequency_graph.h"

namespace
{

constexpr double kMarge = 8;

// "Vs (V) : efficace, de 0 V à 5 V": what a channel is and its scale.
QString TexteVoie(const Tvoie& v)
{
    QString t = v.Nom;
    if (!v.Unite.isEmpty()) t += QStringLiteral(" (%1)").arg(v.Unite);
    if (!v.Signif.isEmpty()) t += QStringLiteral(" : ") + v.Signif;
    t += QStringLiteral(", de %1 à %2").arg(v.StrValeur(v.mini), v.StrValeur(v.maxi));
    if (v.AxeLog) t += QStringLiteral(", logarithmique");
    return t;
}

TLegendeFigure Legende(const Tgraphe& g, const QString& instrument, const QDateTime& date,
                       double largeur, const QFontMetricsF& fm)
{
    // The file name is left empty so that the date goes with "points".
    QStringList source = PartiesSource(instrument, {}, date, QStringLiteral("points"));
    source.prepend(QStringLiteral("Multimètre"));
    source << TextePoints(g.NbrePoints, 0);
    std::vector<TLegendeFigure::TItem> items;
    // Channel 0 is the abscissa, described in the second line of text, so the items start at 1.
    // CouleurVoie needs an entry for each active channel.
    for (std::size_t j = 1; j < g.voie.size(); ++j)
        if (g.voie[j].Active)
            items.push_back({TexteVoie(g.voie[j]), QColor(CouleurVoie[j]), mlPoint});
    return PlaceLegende(
        {source.join(kEntreParties), QStringLiteral("En abscisse : ") + TexteVoie(g.voie[0])},
        std::move(items), largeur, fm);
}

} // namespace

TFigure FigureGraphe(const Tgraphe& graphe, const QString& instrument, const QDateTime& date,
                     QSize taille)
{
    return {QStringLiteral("Multimètre"), taille,
            [graphe, instrument, date](QPainter& p, const QRectF& zone) {
                p.save();
                p.fillRect(zone, kFondFigure);
                const QFontMetricsF fm(PoliceFigure());
                const TLegendeFigure l =
                    Legende(graphe, instrument, date, zone.width() - 2 * kMarge, fm);
                // The margin is counted twice at the bottom, between plot and caption and under
                // the caption. In a zone 400 high with a caption of 44, the plot ends at 340 and
                // the caption runs from 348 to 392.
                const QRectF plan =
                    zone.adjusted(kMarge, kMarge, -kMarge, -(l.hauteur + 2 * kMarge));
                TDessinGraphe dessin;
                dessin.Peint(p, plan.toAlignedRect(), graphe, StylePapier(), false);
                // DessineLegende relies on the painter's font, which must be the one fm measured.
                p.setFont(PoliceFigure());
                DessineLegende(p, l, QPointF(plan.left(), plan.bottom() + kMarge), fm);
                p.restore();
            }};
}
