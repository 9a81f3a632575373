/*
 * Checks the frequency-response figure from its grid and scales up to the finished SVG and PDF. RC
 * builds a reference diagram from a synthetic response whose cut-off is known, and the tests
 * either measure the layout that RepereBode computes or read the text and curves back from the
 * exported bytes. Cases with no points, a single point or no cut-off are derived by replacing
 * parts of a diagram.
 */
#include <QDateTime>
#include <gtest/gtest.h>

#include "bode/bode_texts.h"
#include "display/bode_figure.h"
#include "display/bode_paint.h"
#include "support/figure_reader.h"
#include "support/separator_guard.h"
#include "support/synthetic_response.h"
#include "support/test_env.h"

namespace
{

// An RC low-pass at 1,592 kHz measured from 100 Hz to 10 kHz, with its
// theory and its fit.
TDiagrammeBode RC()
{
    TDiagrammeBode d;
    d.reglage.genre = gfPasseBas1;
    d.reglage.composants = true;
    // The settings come first because the theory is built from them. The cut-offs and the fit are
    // then computed from this response, so changing it later means computing them again.
    d.reponse = Synthese(ModeleTheorique(d.reglage).value(), 100, 10000, 25);
    d.coupures = CoupuresPour(d.reponse, d.reglage.genre);
    d.ajustement = Ajuste(d.reponse, gfPasseBas1);
    d.nomPhase = QStringLiteral("φ");
    d.instrument = QStringLiteral("MTX3352");
    d.date = QDateTime(QDate(2025, 5, 12), QTime(10, 31, 5));
    return d;
}

} // namespace

TEST(GrilleLog, DecadesSubGridAndLabels)
{
    struct Cas {
        double fMin, fMax;
        std::vector<double> decades, etiquettes;
        std::size_t sousGrille;
    };
    // The sub-grid leaves out the decades: 100 to 10000 has two decades of 8 lines, hence 16. From
    // 500 to 5000 the lines are 500 to 900 and 2000 to 5000, hence 9. Labels follow 1, 2, 5 on
    // short ranges and keep to the decades on long ones, and eight decades drop the sub-grid
    // altogether.
    const Cas cas[] = {
        {100, 10000, {100, 1000, 10000}, {100, 200, 500, 1000, 2000, 5000, 10000}, 16},
        {10, 1e6, {10, 100, 1000, 1e4, 1e5, 1e6}, {10, 100, 1000, 1e4, 1e5, 1e6}, 40},
        {500, 5000, {1000}, {500, 1000, 2000, 5000}, 9},
        {20, 50, {}, {20, 50}, 4},
        {1e-1,
         1e7,
         {0.1, 1, 10, 100, 1000, 1e4, 1e5, 1e6, 1e7},
         {0.1, 1, 10, 100, 1000, 1e4, 1e5, 1e6, 1e7},
         0},
    };
    for (const Cas& c : cas) {
        const TGrilleLog g = GrilleLog(c.fMin, c.fMax);
        EXPECT_EQ(g.decades, c.decades) << c.fMin;
        EXPECT_EQ(g.etiquettes, c.etiquettes) << c.fMin;
        EXPECT_EQ(g.sousGrille.size(), c.sousGrille) << c.fMin;
    }
}

// The plots share the frequency axis, from the steps around the points,
// and their scales hold the points and the -3 dB level.
TEST(RepereBode, OneFrequencyAxisAndScalesThatHoldThePoints)
{
    const TDiagrammeBode d = RC();
    const TRepereBode r = RepereBode(d, QRectF(0, 0, 960, 720));
    EXPECT_EQ(r.fMin, 100);
    EXPECT_EQ(r.fMax, 10000);
    EXPECT_DOUBLE_EQ(r.X(100), r.gain.left());
    EXPECT_DOUBLE_EQ(r.X(10000), r.gain.right());
    EXPECT_EQ(r.phase.left(), r.gain.left());
    EXPECT_EQ(r.phase.width(), r.gain.width());
    // Vertical coordinates grow downwards, so the phase plot lies under the gain plot and the
    // legend under both.
    EXPECT_GT(r.phase.top(), r.gain.bottom());
    EXPECT_GT(r.legende, r.phase.bottom());
    for (const TPointReponse& p : d.reponse.points) {
        EXPECT_GE(p.gain, r.gainBas);
        EXPECT_LE(p.gain, r.gainHaut);
        EXPECT_GE(p.phase, r.phaseBas);
        EXPECT_LE(p.phase, r.phaseHaut);
    }
    // The phase step must divide 90 exactly, so that multiples of it reach 90 degrees.
    EXPECT_EQ(std::fmod(90, r.pasPhase), 0);
    EXPECT_LE(r.gainBas, d.coupures.gainReference - 3);

    TDiagrammeBode un = RC();
    // A single point spans no range by itself. The axis widens to the neighbouring steps, 1000 and
    // 2000 around 1500, and the gain scale must keep some height, since a zero height could not be
    // mapped to the plot.
    un.reponse = ReponseDesMesures(std::vector<double>{1500}, std::vector<double>{1},
                                   std::vector<double>{0.5}, std::vector<double>{-60});
    un.coupures = CoupuresPour(un.reponse, gfPasseBas1);
    const TRepereBode seul = RepereBode(un, QRectF(0, 0, 960, 720));
    EXPECT_EQ(seul.fMin, 1000);
    EXPECT_EQ(seul.fMax, 2000);
    EXPECT_LT(seul.gainBas, seul.gainHaut);
}

// A vector figure holds real text, in the user's separator, and the curves
// as lines; the cut-off's value stands at its marker.
TEST(FigureBode, TheSvgHoldsTheCaptionTheValuesAndTheCurves)
{
    // Held for the whole test; the second guard further down overrides it for the last figure.
    const SeparateurImpose virgule(u',');
    const TDiagrammeBode d = RC();
    const Svg svg = LitSvg(OctetsFigure(FigureBode(d), fiSvg));
    // Read in log f between two points: within 0.1 % of 1/(2πRC).
    const QString fc = QStringLiteral("fc = ") + TexteHertz(d.coupures.fc);
    EXPECT_NEAR(d.coupures.fc, 1591.549, 1.6);
    for (const QString& texte :
         {QStringLiteral("MTX3352"), QStringLiteral("12/05/2025 à 10:31:05"),
          QStringLiteral("25 points"), fc + QStringLiteral(" (φ = -45,0°)"),
          QStringLiteral("Théorie, passe-bas du 1er ordre : R = 1 kΩ, C = 100 nF, K = 1"),
          QStringLiteral("Ajustement : fc = (1,59155 ± 0,00000) kHz"), QStringLiteral("G (dB)"),
          QStringLiteral("100 Hz"), QStringLiteral("10 kHz"), QStringLiteral("-45,0°")})
        EXPECT_TRUE(svg.Contient(texte)) << texte.toStdString();
    // The same rectangle as the figure's own gives the same scales, so the marker's position can
    // be computed here; the label starts 4 units to its right.
    const TRepereBode r = RepereBode(d, QRectF(QPointF(0, 0), kTailleFigureBode));
    EXPECT_NEAR(svg.X(fc), r.X(d.coupures.fc) + 4, 0.5);
    // Theory and fit, each a curve on both plots.
    EXPECT_GE(std::count_if(svg.sommets.begin(), svg.sommets.end(), [](int n) { return n >= 64; }),
              4);

    // The figure is drawn again, because its texts are formatted when it is made.
    const SeparateurImpose point(u'.');
    EXPECT_TRUE(LitSvg(OctetsFigure(FigureBode(d), fiSvg)).Contient("fc = 1.591 kHz"));
}

TEST(FigureBode, APdfReadsBackAsText)
{
    const SeparateurImpose virgule(u',');
    const QString texte = TextePdf(OctetsFigure(FigureBode(RC()), fiPdf));
    // A null string means the text could not be extracted for want of the tool, so the test is
    // skipped. A PDF that gives empty text would still fail below.
    if (texte.isNull()) GTEST_SKIP() << "pdftotext absent (paquet poppler-utils)";
    EXPECT_TRUE(texte.contains(u"fc = 1,591 kHz")) << texte.toStdString();
    EXPECT_TRUE(texte.contains(u"passe-bas du 1er ordre")) << texte.toStdString();
}

// What the diagram says when there is nothing to mark.
TEST(FigureBode, NoPointsOrNoCutOffIsSaid)
{
    TDiagrammeBode vide;
    // Discarded points are counted in the caption even when none is left to draw.
    vide.reponse.ecartes = 3;
    const Svg rien = LitSvg(OctetsFigure(FigureBode(vide), fiSvg));
    EXPECT_TRUE(rien.Contient("Aucun point à tracer"));
    EXPECT_TRUE(rien.Contient("0 points, 3 écartés"));

    TDiagrammeBode plat = RC();
    plat.reglage.f0 = 1e6;
    // Turns off the component values so that the theory uses f0. With the cut-off at 1 MHz and the
    // sweep ending at 10 kHz, the gain drops by about 0.0004 dB, far from the 3 dB that would mark
    // a cut-off.
    plat.reglage.composants = false;
    plat.reponse = Synthese(ModeleTheorique(plat.reglage).value(), 100, 10000, 25);
    plat.coupures = CoupuresPour(plat.reponse, gfPasseBas1);
    // The fit belonged to the earlier response and would contradict the new one.
    plat.ajustement.reset();
    EXPECT_TRUE(LitSvg(OctetsFigure(FigureBode(plat), fiSvg)).Contient(kPasDeCoupure));
}
