#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "acquisition/channel_set.h"
#include "display/trace_view.h"
#include "link/instrument_family.h"

namespace
{

QImage Peint(const TgrapheOsc& g, bool isMTX, QSize taille = {100, 64})
{
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    OscilloPaint(p, taille, g, FamilleDe(isMTX ? fMTX : fOX).pleineEchelle);
    return image;
}

int PixelsNonBlancs(const QImage& im)
{
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) n += im.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

} // namespace

TEST(OscilloPaint, DrawsOneDotPerSampleAtItsRowAndColumn)
{
    TgrapheOsc g;
    g.NbreData = 4;
    for (int v = 3; v <= 4; ++v) g.voie[v].Active = false;
    const int ch1[] = {0, 128, 255, 64}; // OX codes: 0 falls just below the view
    const int ch2[] = {32, 32, 32, 32};
    for (int j = 0; j < 4; ++j) {
        (*g.voie[1].Valeur)[j] = ch1[j];
        (*g.voie[2].Valeur)[j] = ch2[j];
    }
    const QImage im = Peint(g, false);
    // Width 100 over 4 samples: columns 0, 25, 50, 75; rows 64 - nearest(code x 64/256).
    EXPECT_EQ(im.pixel(25, 64 - 32), qRgb(0, 128, 0));
    EXPECT_EQ(im.pixel(50, 64 - 64), qRgb(0, 128, 0));
    EXPECT_EQ(im.pixel(75, 64 - 16), qRgb(0, 128, 0));
    for (int x : {0, 25, 50, 75}) EXPECT_EQ(im.pixel(x, 64 - 8), qRgb(255, 0, 0));
    EXPECT_EQ(PixelsNonBlancs(im), 7); // code 0 is off the view
}

TEST(OscilloPaint, LaterChannelsLieOnTopAndInactiveOnesAreNotDrawn)
{
    TgrapheOsc g;
    g.NbreData = 2;
    for (int v = 1; v <= 4; ++v) (*g.voie[v].Valeur)[0] = (*g.voie[v].Valeur)[1] = 500000;
    g.voie[4].Active = false;
    QImage im = Peint(g, true, {10, 10});
    EXPECT_EQ(im.pixel(0, 5), qRgb(0, 0, 255)); // CH3 over CH1 and CH2
    EXPECT_EQ(PixelsNonBlancs(im), 2);
    g.voie[4].Active = true;
    im = Peint(g, true, {10, 10});
    EXPECT_EQ(im.pixel(5, 5), qRgb(255, 0, 255));
}

TEST(OscilloPaint, FewerThanTwoSamplesDrawNothing)
{
    TgrapheOsc g;
    for (int n : {0, 1}) {
        g.NbreData = n;
        EXPECT_EQ(PixelsNonBlancs(Peint(g, false)), 0);
    }
}

TEST(OscilloPaint, HalvesRoundToEven)
{
    TgrapheOsc g;
    g.NbreData = 2; // width 5: the second sample at x = 2.5; height 4: code 160 at 2.5 rows
    for (int v = 2; v <= 4; ++v) g.voie[v].Active = false;
    (*g.voie[1].Valeur)[0] = 0;
    (*g.voie[1].Valeur)[1] = 160;
    const QImage im = Peint(g, false, {5, 4});
    EXPECT_EQ(im.pixel(2, 4 - 2), qRgb(0, 128, 0));
    EXPECT_EQ(PixelsNonBlancs(im), 1);
}
