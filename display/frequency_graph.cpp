#include "display/frequency_graph.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <algorithm>
#include <optional>

#include "bode/graph.h"
#include "display/figure_style.h"

namespace
{

constexpr int kPointsLegendes = 10;

// What the canvas's current clip leaves of its surface.
QRect Surface(const QPainter& p)
{
    return p.hasClipping() ? p.clipBoundingRect().toAlignedRect()
                           : QRect(0, 0, p.device()->width(), p.device()->height());
}

} // namespace

TStyleGraphe StyleEcran()
{
    return {QGuiApplication::palette().color(QPalette::Base), QColor(128, 128, 128),
            QFont(QStringLiteral("Calibri"), kPointsLegendes)};
}

TStyleGraphe StylePapier()
{
    return {kFondFigure, kDivisionFigure, PoliceFigure()};
}

int HauteurTexte(const QFont& police, const QPaintDevice* surface)
{
    // The labels' band is laid out on the font's size in pixels (13 at 96
    // dots per inch for the screen's), not on its line height with the
    // leading.
    if (police.pixelSize() > 0) return police.pixelSize();
    const int dpi = surface ? surface->logicalDpiY()
                            : qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    return qRound(police.pointSizeF() * dpi / 72.0);
}

QRect ZoneDessin(const Tgraphe& graphe, const QRect& zone, const QFont& face,
                 const QPaintDevice* surface)
{
    const QFontMetrics police = surface ? QFontMetrics(face, surface) : QFontMetrics(face);
    // A point's box, or a live cross, at an end of a scale reaches up to
    // three point sizes past it; the label of the right end's decade starts
    // there and needs its width.
    const int marge = 3 * (zone.height() / 220 + 1);
    int droite = marge;
    const Tvoie& f0 = graphe.voie[0];
    TPlaceVoie place;
    const TRectangle limite{zone.left(), zone.top(), zone.left() + zone.width(),
                            zone.top() + zone.height()};
    if (EchelleFrequence(place, f0, limite)) {
        for (const TLegende& l :
             GeometrieAxe(f0, place, limite, HauteurTexte(face, surface)).legendes)
            droite = std::max(droite, police.horizontalAdvance(l.texte) + 1);
    }
    return zone.adjusted(marge, marge, -droite, 0);
}

void TDessinGraphe::Peint(QPainter& Canvas, const QRect& zone, const Tgraphe& graphe,
                          const TStyleGraphe& style, bool curseurs)
{
    Canvas.save();
    Canvas.setClipRect(zone, Qt::IntersectClip);
    DrawG(graphe, Canvas, ZoneDessin(graphe, zone, style.police, Canvas.device()), style);
    if (curseurs) AfficheCurseur(graphe, Canvas);
    Canvas.restore();
}

void TDessinGraphe::DrawG(const Tgraphe& graphe, QPainter& Canvas, const QRect& Arect,
                          const TStyleGraphe& style)
{
    const int h = HauteurTexte(style.police, Canvas.device());
    disposition_.PlaceCourbe(graphe, {Arect.left(), Arect.top() + 2, Arect.left() + Arect.width(),
                                      Arect.top() + Arect.height() - (h + 2)});
    Canvas.setFont(style.police);
    Canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Canvas.fillRect(Surface(Canvas), style.fond);
    if (!disposition_.echelleValide) return;
    if (graphe.Quadrillage) DrawAxis(graphe, Canvas, style);
    const Tvoie& f0 = graphe.voie[0];
    for (int i = 0; i < graphe.NbrePoints; ++i) {
        for (int j = 1; j < 5; ++j) {
            const Tvoie& v = graphe.voie[static_cast<std::size_t>(j)];
            if (!v.Active) continue;
            TraceCroix(Canvas, f0.valeur[i], v.valeur[i], f0.incertitude[i], v.incertitude[i], j);
        }
    }
}

void TDessinGraphe::DrawAxis(const Tgraphe& graphe, QPainter& Canvas,
                             const TStyleGraphe& style) const
{
    const TRectangle& courbe = disposition_.LimiteCourbe;
    const TGeometrieAxe g = GeometrieAxe(graphe.voie[0], disposition_.voie[0], courbe,
                                         HauteurTexte(style.police, Canvas.device()));
    // Lines and labels of decades off the plot area are left out, as a
    // surface of the plot area's size would clip them.
    Canvas.save();
    Canvas.setClipRect(QRect(QPoint(courbe.Left, courbe.Top), QPoint(courbe.Right, courbe.Bottom)),
                       Qt::IntersectClip);
    for (const TLigneAxe& l : g.lignes) {
        // Hairlines: one pixel on screen, as thin on paper.
        Canvas.setPen(TraitFigure(style.grille, l.pointille ? Qt::DotLine : Qt::SolidLine));
        Canvas.drawLine(l.x1, l.y1, l.x2, l.y2);
    }
    Canvas.restore();
    Canvas.setPen(style.grille);
    const int ascent = QFontMetrics(Canvas.font(), Canvas.device()).ascent();
    for (const TLegende& t : g.legendes) {
        if (t.x >= courbe.Left && t.x <= courbe.Right) Canvas.drawText(t.x, t.y + ascent, t.texte);
    }
    Canvas.setPen(QPen(style.grille, 1));
}

void TDessinGraphe::TraceCroix(QPainter& Canvas, double xr, double yr, double dxr, double dyr,
                               int v) const
{
    const std::optional<TCase> c =
        CaseCroix(disposition_.voie[0], disposition_.voie[static_cast<std::size_t>(v)], xr, yr, dxr,
                  dyr, disposition_.dimPoint);
    if (!c) return;
    // Far off the surface a box is only clipped away; Qt's 32-bit rectangles
    // must not see the 64-bit corners.
    const qint64 gauche = c->x - c->hx, haut = c->y - c->hy;
    const qint64 droite = c->x + c->hx, bas = c->y + c->hy;
    static constexpr qint64 kLoin = 1 << 20;
    if (droite < -kLoin || bas < -kLoin || gauche > kLoin || haut > kLoin) return;
    const auto borne = [](qint64 z) { return static_cast<int>(std::clamp(z, -kLoin, kLoin)); };
    const QColor couleur(CouleurVoie[static_cast<std::size_t>(v)]);
    Canvas.setPen(couleur);
    Canvas.setBrush(couleur);
    // The box covers its left and top edges, not its right and bottom ones.
    Canvas.fillRect(
        QRect(QPoint(borne(gauche), borne(haut)), QPoint(borne(droite) - 1, borne(bas) - 1)),
        couleur);
}

void TDessinGraphe::AfficheCurseur(const Tgraphe& graphe, QPainter& Canvas)
{
    if (graphe.ErreurLecture || !disposition_.echelleValide) return;
    TPlaceVoie& f0 = disposition_.voie[0];
    const int x = f0.GrandeurToEcran(graphe.voie[0].valeurCourante);
    f0.posCurseur = x;
    if (x < 0) return;
    // Painted twice, a cross leaves the surface as it was: the crosses of the
    // previous tick need no erasing of their own.
    Canvas.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    const int bras = 3 * disposition_.dimPoint;
    for (std::size_t j = 1; j < graphe.voie.size(); ++j) {
        const Tvoie& v = graphe.voie[j];
        if (!v.Active) continue;
        TPlaceVoie& place = disposition_.voie[j];
        const int y = place.GrandeurToEcran(v.valeurCourante);
        place.posCurseur = y;
        if (y <= 0) continue;
        const QColor couleur(CouleurVoie[j]);
        Canvas.setPen(QPen(couleur, 3));
        Canvas.setBrush(couleur);
        Canvas.drawLine(x - bras, y, x + bras, y);
        Canvas.drawLine(x, y - bras, x, y + bras);
    }
    Canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Canvas.setPen(QPen(Canvas.pen().color(), 1));
}
