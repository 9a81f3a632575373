/*
 * Checks the frequency graph at two levels. The first tests work on numbers alone: a channel's
 * bounds give a scale, the scale gives the axis lines, labels and point boxes, and these are
 * compared with positions worked out by hand. The later ones paint into an image, then read pixels
 * and the layout the drawing object keeps from its last paint. A paint must therefore come before
 * the layout is read or the cursor is drawn. Where pixels are read, the painter on the image has
 * ended first.
 */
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
#include "display/frequency_graph.h"
#include "display/graph_layout.h"

namespace
{

// Left, top, right and bottom. The plot is 1000 pixels wide and 400 high, so decades and tenths
// fall on whole pixels: two decades take 500 each, five take 200, and a tenth of the height is 40.
const TRectangle kZone{0, 2, 1000, 402};
constexpr int kH = 13;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A frequency channel and its scale on kZone.
struct TFrequence {
    Tvoie f;
    TPlaceVoie place;
};

TFrequence Frequence(double mini, double maxi, bool log)
{
    TFrequence r;
    r.f.Nom = "f";
    r.f.Unite = "Hz";
    r.f.mini = mini;
    r.f.maxi = maxi;
    r.f.AxeLog = log;
    EXPECT_TRUE(EchelleFrequence(r.place, r.f, kZone));
    return r;
}

TGeometrieAxe Axe(const TFrequence& f)
{
    return GeometrieAxe(f.f, f.place, kZone, kH);
}

// Keeps the lines whose two ends share one x, either dotted or solid, in the order the axis gives
// them. With dansLaZone, lines past the left or right edge are dropped; one exactly on an edge
// stays.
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

// Expected position on the scale from 100 Hz to 10 kHz only, two decades over 1000 pixels: 200 Hz
// gives 500 x 0.30103 = 150.515, so 151.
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
    const TGeometrieAxe g = Axe(Frequence(100, 10000, true));
    std::vector<int> ys;
    for (const TLigneAxe& l : g.lignes)
        if (l.y1 == l.y2) {
            EXPECT_TRUE(l.pointille);
            EXPECT_EQ(l.x1, 0);
            EXPECT_EQ(l.x2, 1000);
            ys.push_back(l.y1);
        }
    EXPECT_EQ(ys, (std::vector<int>{2, 42, 82, 122, 162, 202, 242, 282, 322, 362, 402}));
    // The axis name is the last label, after the values. It starts two text heights in from the
    // right edge, at 1000 - 26 = 974, and two pixels under the plot, like the values.
    const TLegende nom = g.legendes.back();
    EXPECT_EQ(nom.texte, "f");
    EXPECT_EQ(nom.x, 1000 - 2 * kH);
    EXPECT_EQ(nom.y, 404);
}

TEST(GrapheAxe, LogarithmicTwoDecadesWithMinorLines)
{
    const TGeometrieAxe g = Axe(Frequence(100, 10000, true));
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
    const TGeometrieAxe g = Axe(Frequence(10, 1e6, true));
    EXPECT_EQ(Verticales(g, false), (std::vector<int>{0, 200, 400, 600, 800, 1000}));
    EXPECT_TRUE(Verticales(g, true).empty());
    EXPECT_EQ(Textes(g),
              (QStringList{"10 Hz", "100 Hz", "1 kHz", "10 kHz", "100 kHz", "1 MHz", "f"}));
}

TEST(GrapheAxe, DecadesRoundFromTheBoundsOfTheRange)
{
    // log10(500) and log10(5000) round to 3 and 4: 1 kHz and 10 kHz, the
    // latter off the right edge; nothing marks 600 to 900 Hz.
    const TGeometrieAxe g = Axe(Frequence(500, 5000, true));
    // The range is exactly one decade, so 1000 pixels stand for one power of ten: 1 kHz falls at
    // 301 and 10 kHz at 1301, past the right edge at 1000.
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
    const TFrequence f = Frequence(100, 10000, false);
    const TGeometrieAxe g = Axe(f);
    std::vector<int> attendues;
    // The marks are fifths of maxi and not of the span: 10000 / 5 = 2000, though mini is 100. Maxi
    // itself gets none.
    for (double v : {2000.0, 4000.0, 6000.0, 8000.0})
        attendues.push_back(f.place.GrandeurToEcran(v));
    EXPECT_EQ(Verticales(g, true), attendues);
    EXPECT_TRUE(Verticales(g, false).empty());
    EXPECT_EQ(Textes(g), (QStringList{"2 kHz", "4 kHz", "6 kHz", "8 kHz", "f"}));
}

TEST(GrapheEchelle, ScalesThatBreakTheirInvariantsAreRefused)
{
    Tvoie f;
    TPlaceVoie p;
    f.AxeLog = true;
    // A logarithmic scale needs a mini above zero and a span that is not empty; each of the three
    // pairs breaks one of these.
    for (auto [mini, maxi] : {std::pair{0.0, 1e4}, {-5.0, 1e4}, {100.0, 100.0}}) {
        f.mini = mini;
        f.maxi = maxi;
        EXPECT_FALSE(EchelleFrequence(p, f, kZone)) << mini << " " << maxi;
    }
    f.AxeLog = false;
    f.mini = f.maxi = 3;
    EXPECT_FALSE(EchelleFrequence(p, f, kZone));
    f.mini = -1e308;
    f.maxi = 1e308; // the span overflows
    EXPECT_FALSE(EchelleFrequence(p, f, kZone));
    Tvoie v;
    v.mini = v.maxi = 5;
    EXPECT_FALSE(EchelleMesure(p, v, kZone));
    // maxi is still 5, so the range becomes 0 to 5 and is accepted. Screen y grows downwards: the
    // lowest value goes to the bottom, 402, and the highest to the top, 2.
    v.mini = 0;
    EXPECT_TRUE(EchelleMesure(p, v, kZone));
    EXPECT_EQ(p.GrandeurToEcran(0), 402);
    EXPECT_EQ(p.GrandeurToEcran(5), 2);
}

TEST(GrapheEchelle, GrandeurToEcranGivesMinusOneForEveryValueWithoutPosition)
{
    TPlaceVoie lin;
    lin.a = 100;
    lin.b = 10;
    // With these settings 2.5 goes to 100 x 2.5 + 10 = 260. A result of -1 stands for no position,
    // so a caller has to test for it before using the result as a pixel.
    EXPECT_EQ(lin.GrandeurToEcran(2.5), 260);
    EXPECT_EQ(lin.GrandeurToEcran(0.025), 12); // 12.5 rounds to even
    EXPECT_EQ(lin.GrandeurToEcran(kNaN), -1);
    EXPECT_EQ(lin.GrandeurToEcran(1e300), -1); // beyond 32 bits
    EXPECT_EQ(lin.GrandeurToEcran(std::numeric_limits<double>::infinity()), -1);

    // With AxeLog the same settings apply to the base-ten logarithm: 100 x 3 + 10 = 310 for 1000.
    // Zero and negative values have no logarithm and give -1.
    TPlaceVoie log = lin;
    log.AxeLog = true;
    EXPECT_EQ(log.GrandeurToEcran(1000), 310);
    EXPECT_EQ(log.GrandeurToEcran(0), -1);
    EXPECT_EQ(log.GrandeurToEcran(-5), -1);
    EXPECT_EQ(log.GrandeurToEcran(kNaN), -1);
}

TEST(GrapheCroix, BoxesFollowUncertaintiesWithAMinimumOfDimPoint)
{
    TPlaceVoie f0; // one pixel per hertz from x = 0
    TPlaceVoie v;
    v.a = -1;
    v.b = 400;
    // A value of 50 lands at 400 - 50 = 350. With no uncertainty the box falls back to the minimum
    // of 3 passed as the last argument.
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
    EXPECT_FALSE(CaseCroix(f0, v, kNaN, 50, 0, 0, 3));
    // Corners near the 32-bit limit do not overflow the centre.
    f0.b = 2147483000.0;
    c = CaseCroix(f0, v, 100, 50, 0, 0, 3);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->x, 2147483100);
}

TEST(Graphe, DimPointFollowsThePlotHeight)
{
    Tgraphe g;
    TDessinGraphe d;
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter p(&image);
    // The text height depends on the font found, so it is measured and added with four more
    // pixels; the plot itself is then 440 high wherever the test runs.
    const int h = HauteurTexte(StyleEcran().police, &image);
    d.DrawG(g, p, QRect(0, 0, 800, 440 + h + 4), StyleEcran());
    EXPECT_EQ(d.Disposition().LimiteCourbe.Bottom - d.Disposition().LimiteCourbe.Top, 440);
    EXPECT_EQ(d.Disposition().dimPoint, 3);
    d.DrawG(g, p, QRect(0, 0, 800, 219 + h + 4), StyleEcran());
    EXPECT_EQ(d.Disposition().dimPoint, 1);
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
    // The two points sit at opposite corners of the plot, lowest on both scales and then highest,
    // where a box or cross comes closest to the edges.
    for (int i = 0; i < 2; ++i) {
        g.voie[0].valeur[i] = frequences[i];
        v.valeur[i] = i == 0 ? v.mini : v.maxi;
    }
    g.NbrePoints = 2;
    const QRect surface = image.rect();
    TDessinGraphe d;
    d.Peint(p, surface, g, StyleEcran(), false);
    const TDispositionGraphe& l = d.Disposition();
    // The label band is 13 pixels high at 96 dots per inch, plus 2.
    EXPECT_EQ(l.LimiteCourbe.Bottom, surface.bottom() + 1 - 15);
    for (int i = 0; i < 2; ++i) {
        const std::optional<TCase> c =
            CaseCroix(l.voie[0], l.voie[1], g.voie[0].valeur[i], v.valeur[i], 0, 0, l.dimPoint);
        ASSERT_TRUE(c);
        // The live cross reaches furthest: three point sizes.
        const int bras = 3 * l.dimPoint;
        EXPECT_TRUE(surface.contains(QRect(QPoint(int(c->x) - bras, int(c->y) - bras),
                                           QPoint(int(c->x) + bras, int(c->y) + bras))))
            << i;
    }
    const QFontMetrics m(QFont(QStringLiteral("Calibri"), 10), &image); // the labels' font
    const TGeometrieAxe axe = GeometrieAxe(g.voie[0], l.voie[0], l.LimiteCourbe,
                                           HauteurTexte(StyleEcran().police, &image));
    QStringList entieres;
    // A label is whole when its start plus its width does not pass the surface; right() is the
    // last pixel inside, hence the + 1.
    for (const TLegende& t : axe.legendes)
        if (t.x + m.horizontalAdvance(t.texte) <= surface.right() + 1) entieres << t.texte;
    EXPECT_EQ(entieres, (QStringList{"100 Hz", "1 kHz", "10 kHz", "f"}));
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
        TDessinGraphe d;
        d.DrawG(g, p, image.rect(), StyleEcran());
        d.AfficheCurseur(g, p);
        p.end();
        EXPECT_FALSE(d.Disposition().echelleValide) << cas;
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
    TDessinGraphe d;
    d.DrawG(g, p, image.rect(), StyleEcran());
    p.end();
    const TDispositionGraphe& l = d.Disposition();
    const int x = l.voie[0].GrandeurToEcran(1000);
    const int y = l.voie[1].GrandeurToEcran(2.5);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(image.pixelColor(x, y), QColor(CouleurVoie[1]));
    EXPECT_EQ(image.pixelColor(x - l.dimPoint, y - l.dimPoint), QColor(CouleurVoie[1]));
    // The square reaches dimPoint pixels to the left of its centre but stops one short on the
    // right: around x = 300, a size of 2 would cover 298 to 301.
    EXPECT_NE(image.pixelColor(x + l.dimPoint, y), QColor(CouleurVoie[1]));
}

TEST(Graphe, TheLiveCrossInvertsAndARepaintedCrossVanishes)
{
    QImage image(600, 300, QImage::Format_RGB32);
    Tgraphe g;
    TDessinGraphe d;
    // A reference, so the positions read below are those of the latest paint.
    const TDispositionGraphe& l = d.Disposition();
    const auto peint = [&](const std::function<void(QPainter&)>& dessin) {
        QPainter p(&image);
        dessin(p);
    };
    peint([&](QPainter& p) { d.DrawG(g, p, image.rect(), StyleEcran()); });
    g.voie[0].valeurCourante = 1000;
    g.voie[1].valeurCourante = 2.5;
    const QImage avant = image.copy();
    peint([&](QPainter& p) { d.AfficheCurseur(g, p); });
    const int x = l.voie[0].posCurseur;
    const int y = l.voie[1].posCurseur;
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, l.voie[1].GrandeurToEcran(2.5));
    const QPoint bras(x - 3 * l.dimPoint + 1, y);
    EXPECT_NE(image.pixelColor(bras), avant.pixelColor(bras));
    EXPECT_EQ(image.pixelColor(bras), QColor(CouleurVoie[1])); // red inverted over white is red
    // Drawing at the same position a second time inverts the same pixels again and gives the old
    // image back, so no copy of the background is needed to erase the cross.
    peint([&](QPainter& p) { d.AfficheCurseur(g, p); });
    EXPECT_EQ(image, avant);

    // A failed reading shows no cross and leaves the last one's position.
    g.ErreurLecture = true;
    peint([&](QPainter& p) { d.AfficheCurseur(g, p); });
    EXPECT_EQ(l.voie[0].posCurseur, x);
    EXPECT_EQ(image, avant);
}

TEST(Graphe, APaintStaysInItsZoneWithTheStyleItIsGiven)
{
    // A figure's drawing: a zone of a larger surface, its own colours.
    QImage image(700, 500, QImage::Format_RGB32);
    // Black marks the pixels no paint has touched; neither colour of the style below is black, so
    // a change outside the zone shows.
    image.fill(Qt::black);
    const QRect zone(50, 40, 600, 400);
    const TStyleGraphe papier{Qt::white, QColor(64, 64, 64), StylePapier().police};
    Tgraphe g;
    TDessinGraphe d;
    {
        QPainter p(&image);
        d.Peint(p, zone, g, papier, false);
    }
    bool dehors = true, grille = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (!zone.contains(x, y)) dehors = dehors && c == Qt::black;
            grille = grille || c == papier.grille;
        }
    EXPECT_TRUE(dehors);
    EXPECT_TRUE(grille);
    EXPECT_EQ(image.pixelColor(zone.topLeft()), Qt::white);
    // bottomRight() of a QRect is the last pixel inside it, here (649, 439), so both corners must
    // have been painted.
    EXPECT_EQ(image.pixelColor(zone.bottomRight()), Qt::white);
}
