#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

#include "bode/graph.h"
#include "bode/graph_geometry.h"
#include "display/frequency_graph.h"
#include "util/decimal_separator.h"

namespace
{

const TRectangle kZone{0, 2, 1000, 402};
constexpr int kH = 13;

Tvoie Frequence(double mini, double maxi, bool log)
{
    Tvoie f;
    f.Nom = "f";
    f.Unite = "Hz";
    f.mini = mini;
    f.maxi = maxi;
    f.AxeLog = log;
    EXPECT_TRUE(EchelleFrequence(f, kZone));
    return f;
}

std::vector<int> Verticales(const TGeometrieAxe& g, bool pointille, bool dansLaZone = false)
{
    std::vector<int> xs;
    for (const TLigneAxe& l : g.lignes) {
        if (l.x1 != l.x2 || l.pointille != pointille) continue;
        if (dansLaZone && (l.x1 < kZone.Left || l.x1 > kZone.Right)) continue;
        xs.push_back(l.x1);
    }
    return xs;
}

QStringList Textes(const TGeometrieAxe& g)
{
    QStringList t;
    for (const TLegende& l : g.legendes) t << l.texte;
    return t;
}

int X(double f)
{
    return static_cast<int>(std::nearbyint(1000 * std::log10(f / 100) / 2));
}

QColor Fond()
{
    return QGuiApplication::palette().color(QPalette::Base);
}

bool ToutEstFond(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != Fond()) return false;
    return true;
}

} // namespace

TEST(GrapheAxe, ElevenDottedHorizontalsAndTheFrequencyName)
{
    const TGeometrieAxe g = GeometrieAxe(Frequence(100, 10000, true), kZone, kH);
    std::vector<int> ys;
    for (const TLigneAxe& l : g.lignes)
        if (l.y1 == l.y2) {
            EXPECT_TRUE(l.pointille);
            EXPECT_EQ(l.x1, 0);
            EXPECT_EQ(l.x2, 1000);
            ys.push_back(l.y1);
        }
    EXPECT_EQ(ys, (std::vector<int>{2, 42, 82, 122, 162, 202, 242, 282, 322, 362, 402}));
    const TLegende nom = g.legendes.back();
    EXPECT_EQ(nom.texte, "f");
    EXPECT_EQ(nom.x, 1000 - 2 * kH);
    EXPECT_EQ(nom.y, 404);
}

TEST(GrapheAxe, LogarithmicTwoDecadesWithMinorLines)
{
    const TGeometrieAxe g = GeometrieAxe(Frequence(100, 10000, true), kZone, kH);
    EXPECT_EQ(Verticales(g, false), (std::vector<int>{0, 500, 1000}));
    EXPECT_EQ(Textes(g), (QStringList{"100 Hz", "1 kHz", "10 kHz", "f"}));
    for (const TLegende& l : g.legendes) EXPECT_EQ(l.y, 404);
    std::vector<int> attendues;
    for (double d : {100.0, 1000.0})
        for (int k = 2; k <= 9; ++k) attendues.push_back(X(k * d));
    EXPECT_EQ(Verticales(g, true, true), attendues);
}

TEST(GrapheAxe, FiveDecadesHaveNoMinorLines)
{
    const TGeometrieAxe g = GeometrieAxe(Frequence(10, 1e6, true), kZone, kH);
    EXPECT_EQ(Verticales(g, false), (std::vector<int>{0, 200, 400, 600, 800, 1000}));
    EXPECT_TRUE(Verticales(g, true).empty());
    EXPECT_EQ(Textes(g),
              (QStringList{"10 Hz", "100 Hz", "1 kHz", "10 kHz", "100 kHz", "1 MHz", "f"}));
}

TEST(GrapheAxe, DecadesRoundFromTheBoundsOfTheRange)
{
    // log10(500) and log10(5000) round to 3 and 4: 1 kHz and 10 kHz, the
    // latter off the right edge; nothing marks 600 to 900 Hz.
    const TGeometrieAxe g = GeometrieAxe(Frequence(500, 5000, true), kZone, kH);
    const auto x = [](double f) {
        return static_cast<int>(std::nearbyint(1000 * std::log10(f / 500)));
    };
    EXPECT_EQ(Verticales(g, false), (std::vector<int>{x(1000), x(10000)}));
    EXPECT_GT(x(10000), kZone.Right);
    EXPECT_EQ(Verticales(g, true, true), (std::vector<int>{x(2000), x(3000), x(4000), x(5000)}));
    EXPECT_EQ(Textes(g).mid(0, 2), (QStringList{"1 kHz", "10 kHz"}));
}

TEST(GrapheAxe, LinearAxisMarksFourFifthsOfMaxi)
{
    const Tvoie f = Frequence(100, 10000, false);
    const TGeometrieAxe g = GeometrieAxe(f, kZone, kH);
    std::vector<int> attendues;
    for (double v : {2000.0, 4000.0, 6000.0, 8000.0}) attendues.push_back(f.GrandeurToEcran(v));
    EXPECT_EQ(Verticales(g, true), attendues);
    EXPECT_TRUE(Verticales(g, false).empty());
    EXPECT_EQ(Textes(g), (QStringList{"2 kHz", "4 kHz", "6 kHz", "8 kHz", "f"}));
}

TEST(GrapheEchelle, ScalesThatBreakTheirInvariantsAreRefused)
{
    Tvoie f;
    f.AxeLog = true;
    for (auto [mini, maxi] : {std::pair{0.0, 1e4}, {-5.0, 1e4}, {100.0, 100.0}}) {
        f.mini = mini;
        f.maxi = maxi;
        EXPECT_FALSE(EchelleFrequence(f, kZone)) << mini << " " << maxi;
    }
    f.AxeLog = false;
    f.mini = f.maxi = 3;
    EXPECT_FALSE(EchelleFrequence(f, kZone));
    f.mini = -1e308;
    f.maxi = 1e308; // the span overflows
    EXPECT_FALSE(EchelleFrequence(f, kZone));
    Tvoie v;
    v.mini = v.maxi = 5;
    EXPECT_FALSE(EchelleMesure(v, kZone));
    v.mini = 0;
    EXPECT_TRUE(EchelleMesure(v, kZone));
    EXPECT_EQ(v.GrandeurToEcran(0), 402);
    EXPECT_EQ(v.GrandeurToEcran(5), 2);
}

TEST(GrapheCroix, BoxesFollowUncertaintiesWithAMinimumOfDimPoint)
{
    Tvoie f0; // one pixel per hertz from x = 0
    Tvoie v;
    v.a = -1;
    v.b = 400;
    auto c = CaseCroix(f0, v, 100, 50, 0, 0, 3);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->x, 100);
    EXPECT_EQ(c->y, 350);
    EXPECT_EQ(c->hx, 3);
    EXPECT_EQ(c->hy, 3);
    c = CaseCroix(f0, v, 100, 50, 10, 20, 3);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->hx, 10);
    EXPECT_EQ(c->hy, 20);
    c = CaseCroix(f0, v, 100, 50, 1, 1, 3); // narrower than dimPoint
    ASSERT_TRUE(c);
    EXPECT_EQ(c->hx, 3);
    EXPECT_FALSE(CaseCroix(f0, v, -5, 50, 0, 0, 3));   // left of the axis
    EXPECT_FALSE(CaseCroix(f0, v, 100, 450, 0, 0, 3)); // above the top
    EXPECT_FALSE(CaseCroix(f0, v, std::nan(""), 50, 0, 0, 3));
    // Corners near the 32-bit limit do not overflow the centre.
    f0.b = 2147483000.0;
    c = CaseCroix(f0, v, 100, 50, 0, 0, 3);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->x, 2147483100);
}

TEST(Graphe, DimPointFollowsThePlotHeight)
{
    Tgraphe g;
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter p(&image);
    const int h = HauteurTexte(&image);
    DrawG(g, p, QRect(0, 0, 800, 440 + h + 4));
    EXPECT_EQ(g.LimiteCourbe.Bottom - g.LimiteCourbe.Top, 440);
    EXPECT_EQ(g.dimPoint, 3);
    DrawG(g, p, QRect(0, 0, 800, 219 + h + 4));
    EXPECT_EQ(g.dimPoint, 1);
}

TEST(Graphe, PointsAndLabelsAtTheEndsOfTheScalesLieWholeOnTheSurface)
{
    QImage image(700, 400, QImage::Format_RGB32);
    image.setDotsPerMeterY(3780); // 96 dots per inch
    QPainter p(&image);
    Tgraphe g;
    Tvoie& v = g.voie[1];
    v.Active = true;
    const double frequences[] = {g.voie[0].mini, g.voie[0].maxi}; // 100 Hz, 10 kHz
    for (int i = 0; i < 2; ++i) {
        g.voie[0].valeur[i] = frequences[i];
        v.valeur[i] = i == 0 ? v.mini : v.maxi;
    }
    g.NbrePoints = 2;
    const QRect surface = image.rect();
    DrawG(g, p, ZoneDessin(g, surface, &image));
    // The label band is 13 pixels high at 96 dots per inch, plus 2.
    EXPECT_EQ(g.LimiteCourbe.Bottom, surface.bottom() + 1 - 15);
    for (int i = 0; i < 2; ++i) {
        const std::optional<TCase> c =
            CaseCroix(g.voie[0], v, g.voie[0].valeur[i], v.valeur[i], 0, 0, g.dimPoint);
        ASSERT_TRUE(c);
        // The live cross reaches furthest: three point sizes.
        const int bras = 3 * g.dimPoint;
        EXPECT_TRUE(surface.contains(QRect(QPoint(int(c->x) - bras, int(c->y) - bras),
                                           QPoint(int(c->x) + bras, int(c->y) + bras))))
            << i;
    }
    const QFontMetrics m(p.font(), &image);
    const TGeometrieAxe axe = GeometrieAxe(g.voie[0], g.LimiteCourbe, HauteurTexte(&image));
    QStringList entieres;
    for (const TLegende& l : axe.legendes)
        if (l.x + m.horizontalAdvance(l.texte) <= surface.right() + 1) entieres << l.texte;
    EXPECT_EQ(entieres, (QStringList{"100 Hz", "1 kHz", "10 kHz", "f"}));
}

TEST(Graphe, RecordsEveryActiveChannelOrNothing)
{
    Tgraphe g;
    for (Tvoie& v : g.voie) {
        v.valeur.fill(-7);
        v.valeurCourante = 1;
    }
    g.voie[2].Active = false;
    g.voie[3].Active = true;
    g.voie[4].Active = false;
    EXPECT_TRUE(g.EnregistrePointCourant());
    ASSERT_EQ(g.NbrePoints, 1);
    EXPECT_EQ(g.voie[0].valeur[0], 1);
    EXPECT_EQ(g.voie[1].valeur[0], 1);
    EXPECT_EQ(g.voie[3].valeur[0], 1);
    EXPECT_EQ(g.voie[2].valeur[0], -7);
    EXPECT_EQ(g.voie[4].valeur[0], -7);

    // A channel without value, or a failed reading: nothing recorded.
    g.voie[3].valeurCourante = std::nan("");
    EXPECT_FALSE(g.EnregistrePointCourant());
    EXPECT_EQ(g.NbrePoints, 1);
    g.voie[3].valeurCourante = 2;
    g.ErreurLecture = true;
    EXPECT_FALSE(g.EnregistrePointCourant());
    EXPECT_EQ(g.NbrePoints, 1);
    g.ErreurLecture = false;
    EXPECT_TRUE(g.EnregistrePointCourant());
    EXPECT_EQ(g.NbrePoints, 2);

    // Never beyond the 256 places of the vectors.
    g.NbrePoints = kPointsMax;
    EXPECT_FALSE(g.EnregistrePointCourant());
    EXPECT_EQ(g.NbrePoints, kPointsMax);
}

TEST(Graphe, BrokenScalesPaintTheBackgroundOnly)
{
    QImage image(400, 300, QImage::Format_RGB32);
    for (int cas = 0; cas < 3; ++cas) {
        Tgraphe g;
        g.voie[0].valeur[0] = 1000;
        g.voie[1].valeur[0] = 1;
        g.NbrePoints = 1;
        if (cas == 0) g.voie[0].mini = 0; // logarithmic axis from zero
        if (cas == 1) g.voie[1].maxi = g.voie[1].mini;
        if (cas == 2) g.voie[0].maxi = g.voie[0].mini;
        image.fill(Qt::black);
        QPainter p(&image);
        DrawG(g, p, image.rect());
        AfficheCurseur(g, p);
        p.end();
        EXPECT_FALSE(g.EchelleValide()) << cas;
        EXPECT_TRUE(ToutEstFond(image)) << cas;
    }
}

TEST(Graphe, PointsAreFilledSquaresOfTheirChannelColour)
{
    QImage image(600, 300, QImage::Format_RGB32);
    QPainter p(&image);
    Tgraphe g;
    g.voie[0].valeur[0] = 1000; // middle of 100 Hz to 10 kHz
    g.voie[1].valeur[0] = 2.5;  // middle of 0 to 5 V
    g.NbrePoints = 1;
    DrawG(g, p, image.rect());
    p.end();
    const int x = g.voie[0].GrandeurToEcran(1000);
    const int y = g.voie[1].GrandeurToEcran(2.5);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(image.pixelColor(x, y), QColor(CouleurVoie[1]));
    EXPECT_EQ(image.pixelColor(x - g.dimPoint, y - g.dimPoint), QColor(CouleurVoie[1]));
    EXPECT_NE(image.pixelColor(x + g.dimPoint, y), QColor(CouleurVoie[1]));
}

TEST(Graphe, TheLiveCrossInvertsAndARepaintedCrossVanishes)
{
    QImage image(600, 300, QImage::Format_RGB32);
    Tgraphe g;
    const auto peint = [&](const std::function<void(QPainter&)>& dessin) {
        QPainter p(&image);
        dessin(p);
    };
    peint([&](QPainter& p) { DrawG(g, p, image.rect()); });
    g.voie[0].valeurCourante = 1000;
    g.voie[1].valeurCourante = 2.5;
    const QImage avant = image.copy();
    peint([&](QPainter& p) { AfficheCurseur(g, p); });
    const int x = g.voie[0].posCurseur;
    const int y = g.voie[1].posCurseur;
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, g.voie[1].GrandeurToEcran(2.5));
    const QPoint bras(x - 3 * g.dimPoint + 1, y);
    EXPECT_NE(image.pixelColor(bras), avant.pixelColor(bras));
    EXPECT_EQ(image.pixelColor(bras), QColor(CouleurVoie[1])); // red inverted over white is red
    peint([&](QPainter& p) { AfficheCurseur(g, p); });
    EXPECT_EQ(image, avant);

    // A failed reading shows no cross.
    g.ErreurLecture = true;
    g.voie[0].posCurseur = -9;
    peint([&](QPainter& p) { AfficheCurseur(g, p); });
    EXPECT_EQ(g.voie[0].posCurseur, -9);
    EXPECT_EQ(image, avant);
}

TEST(GrapheTri, SortsByFrequencyAndUnwrapsThePhase)
{
    Tgraphe g;
    g.voie[1].Active = false;
    g.voie[3].Active = true;
    const double points[][2] = {{1000, 170}, {100, -5}, {10000, -175}};
    for (const auto& pt : points) {
        g.voie[0].valeurCourante = pt[0];
        g.voie[3].valeurCourante = pt[1];
        g.EnregistrePointCourant();
    }
    g.tri();
    EXPECT_EQ(g.voie[0].valeur[0], 100);
    EXPECT_EQ(g.voie[0].valeur[1], 1000);
    EXPECT_EQ(g.voie[0].valeur[2], 10000);
    EXPECT_EQ(g.voie[3].valeur[0], -5);
    EXPECT_EQ(g.voie[3].valeur[1], 170);
    EXPECT_EQ(g.voie[3].valeur[2], 185);
}

TEST(GrapheTri, EqualFrequenciesKeepTheirOrderAndOnlyDegreesUnwrap)
{
    Tgraphe g;
    g.voie[2].Active = true;
    g.voie[2].Unite = "° "; // not the degree unit
    g.voie[3].Active = true;
    g.voie[4].Active = false;
    g.voie[4].Unite = "°";
    const double points[][4] = {{500, 1, 170, -170}, {200, 2, 0, 0}, {500, 3, -170, 170}};
    for (const auto& pt : points) {
        g.voie[0].valeurCourante = pt[0];
        g.voie[1].valeurCourante = pt[1];
        g.voie[2].valeurCourante = pt[2];
        g.voie[3].valeurCourante = pt[3];
        g.voie[4].valeurCourante = pt[3];
        g.EnregistrePointCourant();
    }
    g.voie[4].valeur[0] = 0;
    g.voie[4].valeur[1] = 0;
    g.voie[4].valeur[2] = 350;
    g.tri();
    EXPECT_EQ(g.voie[1].valeur[0], 2);
    EXPECT_EQ(g.voie[1].valeur[1], 1); // recorded before the other 500 Hz
    EXPECT_EQ(g.voie[1].valeur[2], 3);
    EXPECT_EQ(g.voie[2].valeur[2], -170); // "° " is left alone
    EXPECT_EQ(g.voie[3].valeur[1], -170);
    EXPECT_EQ(g.voie[3].valeur[2], -190); // 170 after -170 is -190
    EXPECT_EQ(g.voie[4].valeur[2], 350);  // inactive
}
