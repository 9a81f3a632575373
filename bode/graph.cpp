#include "bode/graph.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <algorithm>
#include <optional>

namespace
{

const QColor kGris(128, 128, 128);

constexpr int kPointsLegendes = 10;

QFont PoliceLegendes()
{
    return QFont(QStringLiteral("Calibri"), kPointsLegendes);
}

// What the canvas's current clip leaves of its surface.
QRect Surface(const QPainter& p)
{
    return p.hasClipping() ? p.clipBoundingRect().toAlignedRect()
                           : QRect(0, 0, p.device()->width(), p.device()->height());
}

} // namespace

Tgraphe::Tgraphe()
{
    for (std::size_t i = 0; i < voie.size(); ++i) {
        const TvoieRecord& d = VoiesDefaut[i];
        Tvoie& v = voie[i];
        v.Nom = QString::fromUtf16(d.Nom);
        v.Unite = QString::fromUtf16(d.Unite);
        v.Signif = QString::fromUtf16(d.Signif);
        v.Command = d.Command;
        v.CommandMTX = d.CommandMTX;
        v.Active = d.Active;
        v.Positive = d.Positive;
        v.mini = d.mini;
        v.maxi = d.maxi;
    }
    voie[0].AxeLog = true;
}

int Tgraphe::HauteurTexte(const QPaintDevice* surface) const
{
    // The labels' band is laid out on the font's size in pixels (13 at 96
    // dots per inch), not on its line height with the leading.
    const int dpi = surface ? surface->logicalDpiY()
                            : qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    return qRound(kPointsLegendes * dpi / 72.0);
}

QRect Tgraphe::ZoneDessin(const QRect& zone, const QPaintDevice* surface) const
{
    const QFontMetrics police =
        surface ? QFontMetrics(PoliceLegendes(), surface) : QFontMetrics(PoliceLegendes());
    // A point's box, or a live cross, at an end of a scale reaches up to
    // three point sizes past it; the label of the right end's decade starts
    // there and needs its width.
    const int marge = 3 * (zone.height() / 220 + 1);
    int droite = marge;
    Tvoie f0 = voie[0];
    const TRectangle limite{zone.left(), zone.top(), zone.left() + zone.width(),
                            zone.top() + zone.height()};
    if (EchelleFrequence(f0, limite)) {
        for (const TLegende& l : GeometrieAxe(f0, limite, HauteurTexte(surface)).legendes)
            droite = std::max(droite, police.horizontalAdvance(l.texte) + 1);
    }
    return zone.adjusted(marge, marge, -droite, 0);
}

void Tgraphe::CalculeEchelles()
{
    echelleValide_ = EchelleFrequence(voie[0], LimiteCourbe);
    for (std::size_t j = 1; j < voie.size(); ++j) {
        if (voie[j].Active && !EchelleMesure(voie[j], LimiteCourbe)) echelleValide_ = false;
    }
}

void Tgraphe::DrawG(QPainter& Canvas, const QRect& Arect)
{
    const int h = HauteurTexte(Canvas.device());
    LimiteCourbe = {Arect.left(), Arect.top() + 2, Arect.left() + Arect.width(),
                    Arect.top() + Arect.height() - (h + 2)};
    dimPoint = (LimiteCourbe.Bottom - LimiteCourbe.Top) / 220 + 1;
    CalculeEchelles();
    Canvas.setFont(PoliceLegendes());
    Canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Canvas.fillRect(Surface(Canvas), QGuiApplication::palette().color(QPalette::Base));
    if (!echelleValide_) return;
    if (Quadrillage) DrawAxis(Canvas);
    for (int i = 0; i < NbrePoints; ++i) {
        for (int j = 1; j < 5; ++j) {
            const Tvoie& v = voie[static_cast<std::size_t>(j)];
            if (!v.Active) continue;
            TraceCroix(Canvas, voie[0].valeur[i], v.valeur[i], voie[0].incertitude[i],
                       v.incertitude[i], j);
        }
    }
}

void Tgraphe::DrawAxis(QPainter& Canvas)
{
    const TGeometrieAxe g = GeometrieAxe(voie[0], LimiteCourbe, HauteurTexte(Canvas.device()));
    // Lines and labels of decades off the plot area are left out, as a
    // surface of the plot area's size would clip them.
    Canvas.save();
    Canvas.setClipRect(QRect(QPoint(LimiteCourbe.Left, LimiteCourbe.Top),
                             QPoint(LimiteCourbe.Right, LimiteCourbe.Bottom)),
                       Qt::IntersectClip);
    for (const TLigneAxe& l : g.lignes) {
        Canvas.setPen(QPen(kGris, 1, l.pointille ? Qt::DotLine : Qt::SolidLine));
        Canvas.drawLine(l.x1, l.y1, l.x2, l.y2);
    }
    Canvas.restore();
    Canvas.setPen(kGris);
    const int ascent = QFontMetrics(Canvas.font(), Canvas.device()).ascent();
    for (const TLegende& t : g.legendes) {
        if (t.x >= LimiteCourbe.Left && t.x <= LimiteCourbe.Right)
            Canvas.drawText(t.x, t.y + ascent, t.texte);
    }
    Canvas.setPen(QPen(kGris, 1));
}

void Tgraphe::TraceCroix(QPainter& Canvas, double xr, double yr, double dxr, double dyr, int v)
{
    const Tvoie& canal = voie[static_cast<std::size_t>(v)];
    const std::optional<TCase> c = CaseCroix(voie[0], canal, xr, yr, dxr, dyr, dimPoint);
    if (!c) return;
    // Far off the surface a box is only clipped away; Qt's 32-bit rectangles
    // must not see the 64-bit corners.
    const qint64 gauche = c->x - c->hx, haut = c->y - c->hy;
    const qint64 droite = c->x + c->hx, bas = c->y + c->hy;
    static constexpr qint64 kLoin = 1 << 20;
    if (droite < -kLoin || bas < -kLoin || gauche > kLoin || haut > kLoin) return;
    const auto borne = [](qint64 z) { return static_cast<int>(std::clamp(z, -kLoin, kLoin)); };
    const QColor couleur = CouleurVoie[static_cast<std::size_t>(v)];
    Canvas.setPen(couleur);
    Canvas.setBrush(couleur);
    // The box covers its left and top edges, not its right and bottom ones.
    Canvas.fillRect(
        QRect(QPoint(borne(gauche), borne(haut)), QPoint(borne(droite) - 1, borne(bas) - 1)),
        couleur);
}

void Tgraphe::AfficheCurseur(QPainter& Canvas)
{
    if (ErreurLecture || !echelleValide_) return;
    const int x = voie[0].GrandeurToEcran(voie[0].valeurCourante);
    voie[0].posCurseur = x;
    if (x < 0) return;
    // Painted twice, a cross leaves the surface as it was: the crosses of the
    // previous tick need no erasing of their own.
    Canvas.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    const int bras = 3 * dimPoint;
    for (std::size_t j = 1; j < voie.size(); ++j) {
        Tvoie& v = voie[j];
        if (!v.Active) continue;
        const int y = v.GrandeurToEcran(v.valeurCourante);
        v.posCurseur = y;
        if (y <= 0) continue;
        Canvas.setPen(QPen(CouleurVoie[j], 3));
        Canvas.setBrush(CouleurVoie[j]);
        Canvas.drawLine(x - bras, y, x + bras, y);
        Canvas.drawLine(x, y - bras, x, y + bras);
    }
    Canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Canvas.setPen(QPen(Canvas.pen().color(), 1));
}
