#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "acquisition/channel_set.h"
#include "display/trace_view.h"
#include "link/instrument_family.h"
#include "platform/ui/paint_box.h"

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

// The dots written straight into an image's pixels are those the painter
// sets when it must draw them (a clip of its own makes it): in each 32-bit
// format, through a translation, and in a widget's paint, where only the
// exposed part may change.
TEST(OscilloPaint, PixelsWrittenDirectlyAreThoseThePainterSets)
{
    TgrapheOsc g;
    g.NbreData = 5000;
    for (int v = 1; v <= 4; ++v)
        for (int j = 0; j < g.NbreData; ++j)
            (*g.voie[v].Valeur)[j] = (j * 37 * v + 11 * v) % 300 - 20; // some off the view
    const QSize taille(97, 61);
    const auto peint = [&](QImage::Format format, bool clip, QPoint decalage) {
        QImage im(taille + QSize(20, 10), format);
        im.fill(Qt::white);
        QPainter p(&im);
        if (clip) p.setClipRect(im.rect());
        p.translate(decalage);
        OscilloPaint(p, taille, g, 256);
        return im;
    };
    for (const QImage::Format f : {QImage::Format_RGB32, QImage::Format_ARGB32,
                                   QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB16}) {
        for (const QPoint d : {QPoint(0, 0), QPoint(7, 4)}) {
            const QImage direct = peint(f, false, d);
            EXPECT_EQ(direct, peint(f, true, d)) << f;
            EXPECT_GT(PixelsNonBlancs(direct), 1000);
        }
    }

    TPaintBox vue;
    vue.resize(taille);
    vue.OnPaint = [&](QPainter& p) { OscilloPaint(p, taille, g, 256); };
    QImage attendue(taille, QImage::Format_RGB32);
    attendue.fill(Qt::white);
    {
        QPainter p(&attendue);
        p.setClipRect(attendue.rect());
        OscilloPaint(p, taille, g, 256);
    }
    const QRect expose(10, 5, 40, 30);
    QImage cible(taille + QSize(20, 10), QImage::Format_RGB32);
    cible.fill(Qt::white);
    // The exposed part's top left goes to (13, 7).
    vue.render(&cible, QPoint(13, 7), QRegion(expose), {});
    for (int y = 0; y < cible.height(); ++y)
        for (int x = 0; x < cible.width(); ++x) {
            const QPoint dansLaVue = QPoint(x, y) - QPoint(13, 7) + expose.topLeft();
            const QRgb voulu =
                expose.contains(dansLaVue) ? attendue.pixel(dansLaVue) : qRgb(255, 255, 255);
            ASSERT_EQ(cible.pixel(x, y), voulu) << x << " " << y;
        }
}
