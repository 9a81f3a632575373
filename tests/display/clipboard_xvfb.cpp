// Runs under Xvfb (under_xvfb.sh): "Copier l'image" puts the figure on a
// real X clipboard, and xclip, another process, reads both forms from it.
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "display/traces_figure.h"
#include "export/ui/figure_actions.h"
#include "export/worked_example.h"
#include "link/instrument_family.h"

namespace
{

QByteArray Xclip(const char* type)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {"-o", "-selection", "clipboard", "-t", type});
    // The clipboard's owner is this process: its events answer xclip.
    while (!xclip.waitForFinished(10)) QCoreApplication::processEvents();
    return xclip.readAllStandardOutput();
}

TEST(CopieImageUnderX, AnotherProgramGetsThePngAndTheSvg)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        GTEST_SKIP() << "xclip absent";
    TgrapheOsc g;
    ExempleTravail(g);
    CopieImage(FigurePleineVue(TracesAcquisition(g, FamilleDe(fOX), "OX8042", {}, false), false));
    EXPECT_EQ(QImage::fromData(Xclip("image/png"), "PNG").size(), QSize(1920, 1200));
    QXmlStreamReader svg(Xclip("image/svg+xml"));
    int textes = 0;
    while (!svg.atEnd())
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == u"text") ++textes;
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_GT(textes, 10);
}

} // namespace
