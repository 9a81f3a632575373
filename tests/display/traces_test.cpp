/*
 * Checks the path from samples to figure: a table or an acquisition becomes traces, a framing
 * chooses what part is seen and where the cursors stand, and from these two come the readings, the
 * caption, the drawing and the SVG, PNG and PDF files. ToutAfficher fills the framing before a
 * test zooms or places its own cursors, as that call resets the view and the cursors' positions.
 * The decimal separator is state shared by the whole process, so a test whose expected texts hold
 * decimals sets it for its own scope.
 */
#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>

#include "display/cursor_readout.h"
#include "display/decimation.h"
#include "display/trace_frame.h"
#include "display/traces.h"
#include "display/traces_figure.h"
#include "display/traces_paint.h"
#include "export/worked_example.h"
#include "link/instrument_family.h"
#include "support/figure_reader.h"
#include "support/test_env.h"
#include "util/decimal_separator.h"

namespace
{

// Sets the separator for one scope and puts back the null QChar on leaving it, even when an ASSERT
// returns early. It does not restore the previous value, so one nested in another would also end
// the outer one's setting.
struct Separateur {
    explicit Separateur(QChar c) { SetDecimalSeparator(c); }
    ~Separateur() { SetDecimalSeparator(QChar()); }
};

// Five samples whose every reading is known.
TTraces Fixture()
{
    QString erreur;
    // Three heading lines, symbol, unit and meaning, follow the instrument's name; then come
    // samples 0.5 ms apart with a decimal comma. The last voltage is no number, to try a reading
    // that does not exist.
    const std::optional<TTableLue> t =
        LitOctetsTable(QStringLiteral("mesure.txt"),
                       "Kovalt OX8042\r\nt\tU\t\r\ns\tV\t\r\ntemps\ttension\t\r\n0\t0\t\r\n"
                       "0,0005\t1\t\r\n0,001\t2\t\r\n0,0015\t-0,96\t\r\n0,002\tNAN\t\r\n",
                       &erreur);
    EXPECT_TRUE(t) << erreur.toStdString();
    return TracesFichier(*t, QStringLiteral("mesure.txt"),
                         QDateTime(QDate(2025, 3, 12), QTime(10, 15)));
}

// The worked example of the exports, acquired on an OX at 20 ms.
TTraces Acquisition()
{
    TgrapheOsc g;
    ExempleTravail(g);
    g.voie[1].NomSaisi = QStringLiteral("Ue");
    g.voie[1].SignifSaisi = QStringLiteral("entrée");
    g.voie[2].NomSaisi.clear();
    return TracesAcquisition(g, FamilleDe(fOX), "OX8042",
                             QDateTime(QDate(2025, 3, 12), QTime(10, 15, 32)), false);
}

} // namespace

TEST(LecturesCurseurs, ReadTheSamplesWithTheFilesDigits)
{
    const TTraces t = Fixture();
    TCadrage c;
    ToutAfficher(t, c);
    c.t1 = 1;
    c.t2 = 3;
    c.v1 = {2, 0};
    c.v2 = {-0.5, -1};
    {
        const Separateur s(u',');
        EXPECT_EQ(LecturesCurseurs(t, c),
                  (QStringList{"t1 = 500 µs     t2 = 1,5 ms     Δt = 1 ms     1/Δt = 1 kHz",
                               "U : 1 V en t1, -960 mV en t2",
                               "V1 = 2 V     V2 = -500 mV     ΔV = -2,5 V     (U)"}));
    }
    const Separateur s(u'.');
    // The first cursor now stands after the second: the difference is negative, but the frequency
    // is shown without its sign. Sample 4 is the one that is no number, hence the dash.
    c.t1 = 4;
    c.t2 = 0;
    EXPECT_EQ(LecturesCurseurs(t, c),
              (QStringList{"t1 = 2 ms     t2 = 0 s     Δt = -2 ms     1/Δt = 500 Hz",
                           "U : — en t1, 0 V en t2",
                           "V1 = 2 V     V2 = -500 mV     ΔV = -2.5 V     (U)"}));
}

// Differences are worked out on the written digits: a double's own
// subtraction would show 0,99999999999999989 ms.
TEST(LecturesCurseurs, DifferencesAreExact)
{
    const Separateur s(u',');
    QString erreur;
    const std::optional<TTableLue> lu = LitOctetsTable(
        QStringLiteral("a.csv"), "t,U\n0.1,0.3\n0.1001,0.1\n0.30000001,0.2\n", &erreur);
    ASSERT_TRUE(lu);
    const TTraces t = TracesFichier(*lu, QStringLiteral("a.csv"), {});
    TCadrage c;
    ToutAfficher(t, c);
    c.t1 = 0;
    c.t2 = 2;
    const TCourbe& u = t.voies[0];
    c.v1 = Niveau(u, 0.3, 0.001);
    c.v2 = Niveau(u, 0.1, 0.001);
    // Fields are parted by five spaces and section 2 is the third, the time difference: 0.30000001
    // - 0.1 = 0.20000001 s, or 200.00001 ms.
    EXPECT_EQ(LecturesCurseurs(t, c).first().section(QStringLiteral("     "), 2, 2),
              u"Δt = 200,00001 ms");
    EXPECT_EQ(LecturesCurseurs(t, c).last(),
              u"V1 = 300 mV     V2 = 100 mV     ΔV = -200 mV     (U)");
}

TEST(TracesAcquisition, ShowsTheInstrumentsScaleAndTheTypedNames)
{
    const TTraces t = Acquisition();
    ASSERT_EQ(t.voies.size(), 2u);
    EXPECT_EQ(t.Echantillons(), 4); // every sample, the last one too
    EXPECT_EQ(t.voies[0].colonne.EnTete.Nom, u"Ue");
    EXPECT_EQ(t.voies[0].colonne.EnTete.Signif, u"entrée");
    EXPECT_EQ(t.voies[1].colonne.EnTete.Nom, u"CH2"); // an empty box keeps the channel's name
    EXPECT_DOUBLE_EQ(t.voies[0].parDivision, 0.04 * 32);
    EXPECT_DOUBLE_EQ(t.voies[1].centre, 0);
    EXPECT_EQ(t.voies[1].colonne.Valeurs, (std::vector<double>{0.96, -0.96, 0, 0}));
    EXPECT_EQ(t.abscisse.colonne.Valeurs, (std::vector<double>{0, 0.0005, 0.001, 0.0015}));
    EXPECT_DOUBLE_EQ(t.abscisse.parDivision, 0.0002); // four steps over ten divisions
}

TEST(Cadrage, ZoomsByOneTwoFiveStepsAndComesBack)
{
    TTraces t; // 1000 samples a microsecond apart
    for (int j = 0; j < 1000; ++j) t.abscisse.colonne.Valeurs.push_back(j * 1e-6);
    t.abscisse.parDivision = 1e-4;
    t.voies.push_back({t.abscisse.colonne, 0xff0000, 1, 0});
    TCadrage c;
    ToutAfficher(t, c);
    const auto pas = [&] { return (c.droite - c.gauche) / kDivisionsX; };
    // Zooming out one step goes from 100 to 200 µs a division. The last argument is the point that
    // stays still, as a fraction of the width: 0 keeps the left edge.
    ZoomeCrans(t, c, -1, 0);
    EXPECT_DOUBLE_EQ(pas(), 2e-4);
    EXPECT_DOUBLE_EQ(c.gauche, 0);
    ZoomeCrans(t, c, 2, 0.5);
    EXPECT_DOUBLE_EQ(pas(), 5e-5);
    EXPECT_DOUBLE_EQ(c.gauche + c.droite, 2e-3); // the middle stayed
    // Twenty steps would go far below one sample; the zoom stops at four intervals of 1 µs, 4 µs
    // in all.
    ZoomeCrans(t, c, 20, 0.5);
    EXPECT_NEAR(c.droite - c.gauche, 4e-6, 1e-15); // four samples at least
    ZoomeBoite(t, c, 5e-4, 1e-4, 3, -1);
    EXPECT_DOUBLE_EQ(c.gauche, 1e-4);
    EXPECT_DOUBLE_EQ(c.bas, -1);
    // The shift is a fraction of the view: half of 400 µs moves the left edge from 100 to 300 µs,
    // and a quarter of 4 divisions raises the top from 3 to 4.
    Decale(c, 0.5, 0.25);
    EXPECT_DOUBLE_EQ(c.gauche, 3e-4);
    EXPECT_DOUBLE_EQ(c.haut, 4);
    ToutAfficher(t, c);
    EXPECT_DOUBLE_EQ(c.droite, 1e-3);
    EXPECT_DOUBLE_EQ(c.bas, -4);
    EXPECT_EQ(c.t1, 250);
    EXPECT_EQ(c.t2, 750);
}

// A single-sample spike among 60 000 is still drawn at any width, and a
// view of 800 columns draws a few points a column.
TEST(PointsVisibles, KeepEveryPeakWithAFewPointsAColumn)
{
    std::vector<double> x(60000), y(60000, 0);
    for (std::size_t j = 0; j < x.size(); ++j) x[j] = double(j);
    y[31234] = 5;
    y[100] = -3;
    // 60000 samples go over 800 columns, 75 to a column, so a single-sample peak survives only if
    // the points kept for its column include it. Vertically a value goes to 100 - 10 x value.
    const std::vector<QPointF> p =
        PointsVisibles(x, y, 0, 60000, {800.0 / 60000, 0}, {-10, 100}, 1);
    EXPECT_LE(p.size(), 4u * 801);
    // Screen y grows downwards, so the smallest y, bas, is the positive peak: 100 - 50 = 50. The
    // trough of -3 lands at 130.
    const auto [bas, haut] =
        std::minmax_element(p.begin(), p.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
    EXPECT_EQ(bas->y(), 100 - 50);
    EXPECT_EQ(haut->y(), 100 + 30);
    y[500] = std::nan("");
    const std::vector<QPointF> q = PointsVisibles(x, y, 490, 510, {1, 0}, {1, 0}, 1);
    EXPECT_EQ(std::count_if(q.begin(), q.end(), [](QPointF a) { return std::isnan(a.x()); }), 1);
    EXPECT_EQ(q.front().x(), 489); // one sample beyond each edge
    EXPECT_EQ(q.back().x(), 511);
}

// The figure files hold what a report needs as such: the SVG its texts and
// one path per channel, the PDF text a reader finds, the PNG twice the
// screen's size.
TEST(FigureTraces, FilesHoldTheCaptionAndOnePathPerChannel)
{
    const Separateur s(u',');
    const TTraces t = Acquisition();
    const TFigure f = FigurePleineVue(t, false);
    const QString legende =
        QStringLiteral("OX8042   ·   acquisition du 12/03/2025 à 10:15:32   ·   "
                       "200 µs/div");
    TCadrage pleine;
    ToutAfficher(t, pleine);
    EXPECT_EQ(LegendeTraces(t, pleine), legende);
    const QStringList voies = {QStringLiteral("Ue : entrée, 1,28 V/div"),
                               QStringLiteral("CH2 : tension, 2,56 V/div")};

    QXmlStreamReader svg(OctetsFigure(f, fiSvg));
    QStringList textes;
    std::map<QString, int> chemins; // stroked paths by colour
    // Qt puts the pen on a group around what it draws: the groups' pens, inner last.
    std::vector<std::pair<QString, QString>> groupes;
    while (!svg.atEnd()) {
        const QXmlStreamReader::TokenType jeton = svg.readNext();
        // The stack follows the nesting: a group is pushed when it opens and popped when it
        // closes, so the last entry holds the pen in force for a path.
        if (jeton == QXmlStreamReader::EndElement && svg.name() == u"g") groupes.pop_back();
        if (jeton != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = svg.attributes();
        if (svg.name() == u"g")
            groupes.emplace_back(a.value("stroke").toString(), a.value("fill").toString());
        if (svg.name() == u"text") textes << svg.readElementText();
        if (svg.name() == u"path" && !groupes.empty() && groupes.back().second == u"none")
            ++chemins[groupes.back().first];
    }
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_TRUE(textes.contains(legende)) << textes.join(u'|').toStdString();
    for (const QString& v : voies) EXPECT_TRUE(textes.contains(v)) << v.toStdString();
    EXPECT_EQ(chemins["#008000"], 1);
    EXPECT_EQ(chemins["#ff0000"], 1);

    const QImage png = QImage::fromData(OctetsFigure(f, fiPng), "PNG");
    EXPECT_EQ(png.size(), QSize(1920, 1200));

    const QByteArray pdf = OctetsFigure(f, fiPdf);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.contains("/Font"));
    const QString lu = TextePdf(pdf, {QStringLiteral("-layout")});
    if (lu.isNull()) GTEST_SKIP() << "pdftotext absent (paquet poppler-utils)";
    // The -layout option pads the text with spaces to keep its place on the page; simplified()
    // brings each run down to one, so a caption can be searched.
    const QString texte = lu.simplified();
    EXPECT_TRUE(texte.contains(QStringLiteral("acquisition du 12/03/2025 à 10:15:32")))
        << texte.toStdString();
    for (const QString& v : voies) EXPECT_TRUE(texte.contains(v)) << texte.toStdString();
}

// An XY acquisition: CH2 drawn against CH1, the cursors reading levels of each.
TEST(TracesAcquisition, AnXYDisplayIsDrawnXAgainstY)
{
    const Separateur s(u',');
    TgrapheOsc g;
    ExempleTravail(g);
    const TTraces t = TracesAcquisition(g, FamilleDe(fOX), "OX8042", {}, true);
    ASSERT_TRUE(t.xy);
    TCadrage c;
    c.curseurs = true;
    ToutAfficher(t, c);
    // In an XY display the horizontal axis counts divisions from -5 to 5 rather than seconds.
    EXPECT_EQ(c.gauche, -5);
    EXPECT_EQ(LegendeTraces(t, c), u"OX8042   ·   XY : CH1 en X, CH2 en Y");
    const QStringList l = LecturesCurseurs(t, c);
    ASSERT_EQ(l.size(), 2);
    // A quarter across is -5 + 2.5 = -2.5 divisions, at 1.28 V each -3.2 V; two divisions up at
    // 2.56 V give 5.12 V.
    EXPECT_TRUE(l[0].startsWith(u"X1 = -3,2 V")) << l[0].toStdString(); // a quarter across
    EXPECT_TRUE(l[1].startsWith(u"Y1 = 5,12 V")) << l[1].toStdString(); // two divisions up
    QImage image(kTailleFigure, QImage::Format_RGB32);
    QPainter p(&image);
    DessineTraces(p, image.rect(), t, c);
    p.end();
    // CH2 at 0,96 V while CH1 is 0: red on the middle line across, 0,375
    // division up.
    const TRepere r = Repere(t, c, image.rect());
    EXPECT_EQ(image.pixelColor(int(r.X(0)), int(r.Y(0.96 / 2.56))), QColor(255, 0, 0));
}
