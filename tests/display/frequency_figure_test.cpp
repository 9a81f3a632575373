#include <QDateTime>
#include <QImage>
#include <gtest/gtest.h>

#include "bode/graph.h"
#include "display/frequency_figure.h"
#include "support/figure_reader.h"
#include "support/separator_guard.h"

namespace
{

// Five points of an RC low-pass as the shipped set-up records them: f on a
// logarithmic axis, Ve and Vs on CH1 and CH2, the phase between them.
Tgraphe RC()
{
    Tgraphe g;
    g.voie[0].mini = 100;
    g.voie[0].maxi = 10000;
    g.voie[0].AxeLog = true;
    g.voie[2].Active = true;
    g.voie[3].Active = true;
    const double f[] = {100, 316, 1000, 3162, 10000};
    const double vs[] = {1.99, 1.96, 1.69, 0.90, 0.31};
    const double phase[] = {-3.6, -11.2, -32.1, -63.3, -81.0};
    for (int i = 0; i < 5; ++i) {
        g.voie[0].valeurCourante = f[i];
        g.voie[1].valeurCourante = 2;
        g.voie[2].valeurCourante = vs[i];
        g.voie[3].valeurCourante = phase[i];
        EXPECT_TRUE(g.EnregistrePointCourant());
    }
    return g;
}

const QDateTime kDate(QDate(2025, 5, 12), QTime(10, 31, 5));

} // namespace

// The figure says what the graph shows: the instrument, when, how many
// points, the frequency axis and each channel with its name, unit, meaning
// and scale; the point boxes in the channels' colours.
TEST(FigureGraphe, TheCaptionNamesTheChannelsAndTheirUnits)
{
    const SeparateurImpose virgule(u',');
    const TFigure f = FigureGraphe(RC(), QStringLiteral("MTX3352"), kDate);
    EXPECT_EQ(f.nom, "Multimètre");
    const Svg svg = LitSvg(OctetsFigure(f, fiSvg));
    for (const QString& texte :
         {QStringLiteral("Multimètre   ·   MTX3352   ·   points du 12/05/2025 à 10:31:05   ·   "
                         "5 points"),
          QStringLiteral("En abscisse : f (Hz) : fréquence, de 100 Hz à 10 kHz, logarithmique"),
          QStringLiteral("Ve (V) : efficace, de 0 V à 5 V"),
          QStringLiteral("Vs (V) : efficace, de 0 V à 5 V"),
          QStringLiteral("(°) : phase(1,2), de -180 ° à 180 °"), QStringLiteral("1 kHz")})
        EXPECT_TRUE(svg.Contient(texte)) << texte.toStdString();
    for (const char* couleur : {"#ff0000", "#008000", "#0000ff"})
        EXPECT_TRUE(svg.remplissages.contains(couleur)) << couleur;
    EXPECT_FALSE(svg.remplissages.contains("#800080")); // its channel is off

    EXPECT_EQ(ImageFigure(f).size(), QSize(1920, 1200));
}

// On a page the graph's labels keep the size they have in the figure: the
// page's resolution (1200 dots per inch for a PDF) does not enlarge them,
// and the graph keeps its place above the caption.
TEST(FigureGraphe, APdfPageKeepsTheLabelsAtTheCaptionsSize)
{
    const std::vector<std::pair<QString, double>> mots =
        MotsPdf(OctetsFigure(FigureGraphe(RC(), QStringLiteral("MTX3352"), kDate), fiPdf));
    if (mots.empty()) GTEST_SKIP() << "pdftotext absent (paquet poppler-utils)";
    double legende = 0, etiquette = 0;
    for (const auto& [mot, hauteur] : mots) {
        if (mot == u"MTX3352") legende = hauteur;
        if (mot == u"kHz") etiquette = std::max(etiquette, hauteur);
    }
    ASSERT_GT(legende, 0);
    ASSERT_GT(etiquette, 0);
    EXPECT_NEAR(etiquette, legende, 0.2 * legende);
}
