/*
 * Checks that a figure can be written to an image file under a chosen name and printed on a page.
 * One helper builds the figure from the worked example for both tests. Each test then lets the
 * export code write a file and reads it back, so what is checked is the output itself: its first
 * bytes, its size or its text.
 */
#include <QPageLayout>
#include <QPrinter>
#include <gtest/gtest.h>

#include "display/traces_figure.h"
#include "export/ui/figure_actions.h"
#include "export/worked_example.h"
#include "link/instrument_family.h"
#include "support/figure_reader.h"
#include "support/test_env.h"

namespace
{

TFigure Figure()
{
    TgrapheOsc g;
    ExempleTravail(g);
    return FigurePleineVue(TracesAcquisition(g, FamilleDe(fOX), "OX8042", {}, false), false);
}

} // namespace

// A name says the form when it can; any other takes the filter's form and
// extension.
TEST(EcritImageChoisie, TheNameOrElseTheFilterSaysTheForm)
{
    const QString dossier = testenv::FreshDir(QStringLiteral("images"));
    const TFigure f = Figure();
    ASSERT_TRUE(EcritImageChoisie(nullptr, dossier + QStringLiteral("/a"),
                                  QStringLiteral("Image vectorielle SVG (*.svg)"), f));
    EXPECT_TRUE(testenv::ReadFile(dossier + QStringLiteral("/a.svg")).contains("<svg"));
    ASSERT_TRUE(EcritImageChoisie(nullptr, dossier + QStringLiteral("/b.pdf"),
                                  QStringLiteral("Image PNG (*.png)"), f));
    EXPECT_TRUE(testenv::ReadFile(dossier + QStringLiteral("/b.pdf")).startsWith("%PDF"));
    // Here .v2 is no known image form, so it counts as part of the name and the filter's extension
    // is added after it: c.v2 becomes c.v2.png.
    ASSERT_TRUE(EcritImageChoisie(nullptr, dossier + QStringLiteral("/c.v2"),
                                  QStringLiteral("Image PNG (*.png)"), f));
    EXPECT_EQ(QImage(dossier + QStringLiteral("/c.v2.png")).size(), QSize(1920, 1200));
}

// The print preview's page: A4 landscape, the figure drawn on it as text
// and lines.
TEST(Imprime, PrintsOneA4LandscapePage)
{
    QPrinter printer(QPrinter::HighResolution);
    PrepareImprimante(printer);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    const QString pdf = testenv::FreshDir(QStringLiteral("impression")) + QStringLiteral("/p.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    PeintImpression(printer, Figure());
    EXPECT_GT(printer.width(), printer.height());
    const QString texte = TextePdfFichier(pdf);
    // A null text means pdftotext could not be run, so the skip comes after the page checks, which
    // need no outside tool.
    if (texte.isNull()) GTEST_SKIP() << "pdftotext absent (paquet poppler-utils)";
    EXPECT_TRUE(texte.contains(u"OX8042")) << texte.toStdString();
    EXPECT_TRUE(texte.contains(u"CH1 : tension")) << texte.toStdString();
}
