/*
 * Paints traces into a rectangle of a painter and turns positions there back into values. Repere
 * fixes the grid's rectangle and the range its edges stand for; curves, zero markers, cursors and
 * labels are all placed by that one mapping. Heights are counted in divisions and converted per
 * channel, so curves of different units share a grid. The caption is laid out twice in a paint,
 * first to reserve its height and then to be drawn, and both passes need the same width and font.
 */
#include "display/traces_paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "display/caption.h"
#include "display/decimation.h"
#include "display/figure_style.h"
#include "display/graduation.h"
#include "display/trace_frame.h"
#include "display/traces.h"
#include "util/number_format.h"

namespace
{

constexpr double kMarge = 6;

QString ParDivision(double v, const QString& unite)
{
    return TexteAvecPrefixe(v, 4, 0, unite + QStringLiteral("/div"));
}

QString ItemVoie(const TCourbe& c, double zoomY)
{
    const TEnTeteColonne& e = c.colonne.EnTete;
    QString t = e.Nom + QStringLiteral(" : ");
    if (!e.Signif.isEmpty()) t += e.Signif + QStringLiteral(", ");
    return t + ParDivision(c.parDivision * zoomY, e.Unite);
}

// The caption: the first line, then one item per channel.
TLegendeFigure Legende(const TTraces& t, const TCadrage& c, double largeur, const QFontMetricsF& fm)
{
    // parDivision holds for the full view of eight divisions, so it is scaled to the view shown:
    // from -2 to 2 the factor is 4 / 8 = 0.5, and a channel of 2 V per division reads 1 V.
    const double zoomY = (c.haut - c.bas) / kDivisionsY;
    std::vector<TLegendeFigure::TItem> items;
    for (const TCourbe& v : t.voies) items.push_back({ItemVoie(v, zoomY), QColor(v.couleur)});
    return PlaceLegende({LegendeTraces(t, c)}, std::move(items), largeur, fm);
}

// Measured on a sample text and not on the labels themselves, so the grid's left edge stays put
// while zooming or changing channel.
double MargeGauche(const QFontMetricsF& fm)
{
    return fm.horizontalAdvance(QStringLiteral("-0000,00")) + kMarge;
}

void DessineGrille(QPainter& p, const QRectF& g)
{
    p.setPen(TraitFigure(kDivisionFigure, Qt::DotLine));
    for (int i = 1; i < kDivisionsX; ++i) {
        const double x = g.left() + g.width() * i / kDivisionsX;
        p.drawLine(QPointF(x, g.top()), QPointF(x, g.bottom()));
    }
    for (int i = 1; i < kDivisionsY; ++i) {
        const double y = g.top() + g.height() * i / kDivisionsY;
        p.drawLine(QPointF(g.left(), y), QPointF(g.right(), y));
    }
    // Fifths of a division on the middle lines, as on the instrument.
    p.setPen(TraitFigure(kCadreFigure));
    const QPointF centre = g.center();
    const double tx = g.width() / (kDivisionsX * 5), ty = g.height() / (kDivisionsY * 5);
    for (int i = 1; i < kDivisionsX * 5; ++i) {
        const double x = g.left() + i * tx;
        p.drawLine(QPointF(x, centre.y() - 2), QPointF(x, centre.y() + 2));
    }
    for (int i = 1; i < kDivisionsY * 5; ++i) {
        const double y = g.top() + i * ty;
        p.drawLine(QPointF(centre.x() - 2, y), QPointF(centre.x() + 2, y));
    }
    p.drawRect(g);
}

void DessineCourbe(QPainter& p, const TRepere& r, const TTraces& t, const TCourbe& courbe,
                   const TCourbe* enX, bool points, double colonnes)
{
    // TRepere::Y and the channel's scaling folded into one slope and offset. hy is negative as y
    // grows downwards: for a grid from 0 to 400 showing -4 to 4, hy is -50; with 2 V per division
    // centred on 0 the slope is -25 and the offset 400 - 200 = 200, so 2 V lands at 150, one
    // division above the middle.
    const double hy = -r.grille.height() / (r.haut - r.bas);
    const TAffine versY{hy / courbe.parDivision,
                        r.grille.bottom() - hy * r.bas - hy * courbe.centre / courbe.parDivision};
    const double hx = r.grille.width() / (r.droite - r.gauche);
    TAffine versX{hx, r.grille.left() - hx * r.gauche};
    double gauche = r.gauche, droite = r.droite;
    const std::vector<double>* x = &t.abscisse.colonne.Valeurs;
    if (enX) {
        // In an XY view the edges are divisions of the X channel, not abscissa values, so the
        // slope, the offset and the visible bounds are all converted to that channel's units.
        // versX.b on the right is still the old offset: the new pair is built before it is
        // assigned.
        versX = {hx / enX->parDivision, versX.b - hx * enX->centre / enX->parDivision};
        x = &enX->colonne.Valeurs;
        gauche = DeDivisions(*enX, r.gauche);
        droite = DeDivisions(*enX, r.droite);
    }
    const std::vector<QPointF> pts =
        PointsVisibles(*x, courbe.colonne.Valeurs, gauche, droite, versX, versY, colonnes);
    QPainterPath chemin;
    const QColor couleur(courbe.couleur);
    if (points) {
        const double d = 1.0; // half a dot, in the painter's units
        for (const QPointF& q : pts)
            if (!std::isnan(q.x())) chemin.addRect(q.x() - d, q.y() - d, 2 * d, 2 * d);
        p.fillPath(chemin, couleur);
        return;
    }
    // Set at the start and by a NaN, which marks a gap: the next real point then opens a new
    // stroke and is not joined across it. A run of NaNs makes one gap.
    bool coupe = true;
    for (const QPointF& q : pts) {
        if (std::isnan(q.x())) {
            coupe = true;
        } else if (coupe) {
            chemin.moveTo(q);
            coupe = false;
        } else {
            chemin.lineTo(q);
        }
    }
    p.strokePath(chemin, TraitFigure(couleur));
}

// The instrument's marker of a channel's zero, on the left edge.
void DessineZero(QPainter& p, const TRepere& r, const TCourbe& c)
{
    const double y = r.Y(EnDivisions(c, 0));
    // The finite test is needed because a NaN answers false to both comparisons and would be
    // drawn. A zero outside the grid gets no marker; the curves' clip is already lifted here and
    // would not hide it.
    if (!std::isfinite(y) || y < r.grille.top() || y > r.grille.bottom()) return;
    QPainterPath fleche;
    const double x = r.grille.left();
    fleche.moveTo(x - 7, y - 4);
    fleche.lineTo(x - 1, y);
    fleche.lineTo(x - 7, y + 4);
    fleche.closeSubpath();
    p.fillPath(fleche, QColor(c.couleur));
}

void DessineCurseurs(QPainter& p, const TRepere& r, const TTraces& t, const TCadrage& c)
{
    p.setPen(TraitFigure(kCadreFigure, Qt::DashLine));
    const QRectF& g = r.grille;
    const auto verticale = [&](double x, const QString& nom) {
        if (x < g.left() || x > g.right()) return;
        p.drawLine(QPointF(x, g.top()), QPointF(x, g.bottom()));
        p.drawText(QPointF(x + 2, g.top() + kPixelsTexteFigure), nom);
    };
    const auto horizontale = [&](double y, const QString& nom) {
        if (y < g.top() || y > g.bottom()) return;
        p.drawLine(QPointF(g.left(), y), QPointF(g.right(), y));
        p.drawText(QPointF(g.right() - 2 * kPixelsTexteFigure, y - 2), nom);
    };
    if (const TCourbe* x = CourbeHorizontaleXY(t)) {
        verticale(r.X(EnDivisions(*x, c.x1.valeur)), QStringLiteral("X1"));
        verticale(r.X(EnDivisions(*x, c.x2.valeur)), QStringLiteral("X2"));
    } else {
        // t1 and t2 are sample numbers, not times, and must lie within the abscissa; X1 and X2
        // above are values of the X channel.
        const std::vector<double>& v = t.abscisse.colonne.Valeurs;
        verticale(r.X(v[std::size_t(c.t1)]), QStringLiteral("t1"));
        verticale(r.X(v[std::size_t(c.t2)]), QStringLiteral("t2"));
    }
    const TCourbe& y = *CourbeVerticale(t, c);
    const QString prefixe = t.xy ? QStringLiteral("Y") : QStringLiteral("V");
    horizontale(r.Y(EnDivisions(y, c.v1.valeur)), prefixe + u'1');
    horizontale(r.Y(EnDivisions(y, c.v2.valeur)), prefixe + u'2');
}

void DessineAxes(QPainter& p, const TRepere& r, const TTraces& t, const TCadrage& c,
                 const QFontMetricsF& fm)
{
    const QRectF& g = r.grille;
    // Up: the selected channel (the Y channel of an XY view), in its colour.
    const TCourbe& y = *CourbeVerticale(t, c);
    const double pasY = (c.haut - c.bas) / kDivisionsY * y.parDivision;
    const TGraduation gy =
        Graduation(DeDivisions(y, c.bas), DeDivisions(y, c.haut), pasY, y.colonne.EnTete.Unite);
    p.setPen(QColor(y.couleur));
    for (int i = 0; i <= kDivisionsY; ++i) {
        const double d = c.bas + (c.haut - c.bas) * i / kDivisionsY;
        const QString texte = gy.Texte(DeDivisions(y, d));
        // Right-aligned 9 units from the grid, clear of the zero marker, which reaches 7 units
        // out.
        p.drawText(
            QPointF(g.left() - 9 - fm.horizontalAdvance(texte), r.Y(d) + fm.ascent() / 2 - 1),
            texte);
    }
    p.drawText(QPointF(g.left() - MargeGauche(fm) + kMarge, g.top() - fm.height() * 0.8),
               QStringLiteral("%1 (%2)").arg(y.colonne.EnTete.Nom, gy.unite));
    // Across: the abscissa, or the X channel.
    const TCourbe* xy = CourbeHorizontaleXY(t);
    const TCourbe& x = xy ? *xy : t.abscisse;
    const auto valeur = [&](double bord) { return xy ? DeDivisions(*xy, bord) : bord; };
    const double pasX = std::fabs(valeur(c.droite) - valeur(c.gauche)) / kDivisionsX;
    const TGraduation gx =
        Graduation(valeur(c.gauche), valeur(c.droite), pasX, x.colonne.EnTete.Unite);
    p.setPen(xy ? QColor(xy->couleur) : kTexteFigure);
    double libre = -1e9; // labels that would overlap the one before are left out
    for (int i = 0; i <= kDivisionsX; ++i) {
        const double bord = c.gauche + (c.droite - c.gauche) * i / kDivisionsX;
        const QString texte = gx.Texte(valeur(bord));
        const double w = fm.horizontalAdvance(texte);
        // Centred under its line, but kept from running past the grid's right edge: with that edge
        // at 948, a last label 40 wide starts at 908 and not at 928.
        const double gauche = std::clamp(r.X(bord) - w / 2, g.left() - w / 2, g.right() - w);
        if (gauche < libre) continue;
        p.drawText(QPointF(gauche, g.bottom() + 3 + fm.ascent()), texte);
        libre = gauche + w + 6;
    }
    const QString titre = QStringLiteral("%1 (%2)").arg(x.colonne.EnTete.Nom, gx.unite);
    p.drawText(QPointF(g.right() - fm.horizontalAdvance(titre),
                       g.bottom() + 3 + fm.height() + fm.ascent()),
               titre);
}

} // namespace

// X and ValeurX undo each other, as do Y and DivisionsY. None of them clamps, and X and Y divide
// by the view's extent, which must not be zero.
double TRepere::X(double valeur) const
{
    return grille.left() + (valeur - gauche) / (droite - gauche) * grille.width();
}

double TRepere::Y(double divisions) const
{
    return grille.bottom() - (divisions - bas) / (haut - bas) * grille.height();
}

double TRepere::ValeurX(double x) const
{
    return gauche + (x - grille.left()) / grille.width() * (droite - gauche);
}

double TRepere::DivisionsY(double y) const
{
    return bas + (grille.bottom() - y) / grille.height() * (haut - bas);
}

QString LegendeTraces(const TTraces& t, const TCadrage& c)
{
    QStringList parties =
        PartiesSource(t.instrument, t.fichier, t.date, QStringLiteral("acquisition"));
    // An XY view has no time per division, so its two channels are named instead; it needs both
    // voies[0] and voies[1].
    if (t.xy) {
        parties << QStringLiteral("XY : %1 en X, %2 en Y")
                       .arg(t.voies[0].colonne.EnTete.Nom, t.voies[1].colonne.EnTete.Nom);
    } else if (!t.Vide()) {
        parties << ParDivision((c.droite - c.gauche) / kDivisionsX,
                               t.abscisse.colonne.EnTete.Unite);
    }
    return parties.join(kEntreParties);
}

// Needs no painter, so the view can find the grid again for a mouse position. It measures with
// PoliceFigure(), the font DessineTraces sets; another font there would shift what is drawn
// against what is clicked.
TRepere Repere(const TTraces& t, const TCadrage& c, const QRectF& zone)
{
    const QFontMetricsF fm(PoliceFigure());
    const double gauche = MargeGauche(fm);
    const double haut = 1.8 * fm.height() + kMarge;
    const TLegendeFigure l = Legende(t, c, zone.width() - gauche, fm);
    // Two text lines for the axis labels and title, then 6 units: the same offset at which
    // DessineTraces puts the caption.
    const double bas = 2 * fm.height() + 6 + l.hauteur + kMarge;
    TRepere r;
    r.grille = QRectF(zone.left() + gauche, zone.top() + haut, zone.width() - gauche - 2 * kMarge,
                      zone.height() - haut - bas);
    r.gauche = c.gauche;
    r.droite = c.droite;
    r.bas = c.bas;
    r.haut = c.haut;
    return r;
}

void DessineTraces(QPainter& p, const QRectF& zone, const TTraces& t, const TCadrage& c)
{
    p.save();
    p.fillRect(zone, kFondFigure);
    p.setFont(PoliceFigure());
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetricsF fm(p.font());
    const TRepere r = Repere(t, c, zone);
    // In a very small zone the margins leave a tiny or even negative grid, and only the background
    // is painted; the save above still has to be undone.
    if (r.grille.width() < 20 || r.grille.height() < 20) return p.restore();
    DessineGrille(p, r.grille);
    if (!t.Vide()) {
        p.save();
        // Intersected, so a clip the caller set still holds; one unit wider than the grid, so that
        // a line along its edge is not cut.
        p.setClipRect(r.grille.adjusted(-1, -1, 1, 1), Qt::IntersectClip);
        const double colonnes = ColonnesParUnite(p);
        for (const TCourbe& v : t.voies) {
            // In XY only voies[1] is a curve; voies[0] gives its horizontal positions. The test
            // compares addresses, so v must stay a reference.
            if (t.xy && &v != &t.voies[1]) continue;
            DessineCourbe(p, r, t, v, CourbeHorizontaleXY(t), c.points, colonnes);
        }
        p.restore();
        for (const TCourbe& v : t.voies)
            if (!t.xy || &v == &t.voies[1]) DessineZero(p, r, v);
        if (c.curseurs) DessineCurseurs(p, r, t, c);
        DessineAxes(p, r, t, c, fm);
    }
    const TLegendeFigure l = Legende(t, c, zone.width() - MargeGauche(fm), fm);
    DessineLegende(p, l, QPointF(r.grille.left(), r.grille.bottom() + 2 * fm.height() + 6), fm);
    p.restore();
}
