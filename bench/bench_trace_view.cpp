/*
 * Times the drawing of four channels of 60 000 samples, on screen and as PDF, and the copy made
 * for the traces window when an acquisition ends. Each of the two screen views is paired with a
 * loop that puts the same samples straight into an image, which gives the floor to compare with.
 * The sample data are built once, on first use, and then shared by the benchmarks, which must
 * leave them unchanged. main collects the times by benchmark name and prints one ratio per view,
 * so both members of a pair have to be registered in the same time unit.
 */
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

#include "bench_support.h"

#include "acquisition/channel_set.h"
#include "display/trace_frame.h"
#include "display/trace_view.h"
#include "display/traces_figure.h"
#include "display/traces_paint.h"
#include "link/instrument_family.h"

namespace
{

const QSize kVue(898, 300);

// The baseline of the paints: every sample written as a pixel straight into
// the image, without a painter: the column its index gives, the row
// ligne(channel, sample) gives, kept inside the image.
template <class Ligne>
void EcritPixels(QImage& image, int n, const std::vector<QRgb>& couleurs, Ligne ligne)
{
    // The white fill belongs to the measured work, as the main view's paint starts with one too.
    image.fill(Qt::white);
    uchar* const bits = image.bits();
    const qsizetype pas = image.bytesPerLine();
    const int w = image.width(), h = image.height();
    for (std::size_t c = 0; c < couleurs.size(); ++c)
        for (int j = 0; j < n; ++j) {
            // A raw value of 0 gives row h, one below the image, and is brought back to h - 1: row
            // 300 becomes 299 in the main view.
            const int y = std::clamp(ligne(c, j), 0, h - 1);
            // The cast relies on the 32-bit pixels of Format_RGB32. In the main view sample 59 999
            // falls in column 59 999 * 898 / 60 000 = 897, the last one; about 67 samples share a
            // column, and a later one overwrites an earlier one on the same row.
            reinterpret_cast<QRgb*>(bits + y * pas)[j * w / n] = couleurs[c];
        }
    benchmark::DoNotOptimize(image.bits());
}

// The baseline: the same view painted with its background only.
void BM_PeintureVide(benchmark::State& state)
{
    QImage image(kVue, QImage::Format_RGB32);
    for (auto _ : state) {
        // The painter is created and destroyed in each iteration, so its set-up and its end are
        // part of the time.
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
    }
}
BENCHMARK(BM_PeintureVide)->Unit(benchmark::kMicrosecond);

// The main window's view of a full OX acquisition.
TgrapheOsc& GrapheVue()
{
    static TgrapheOsc graphe = [] {
        TgrapheOsc g;
        g.NbreData = 60000;
        // Channels 1 to 4 climb by 4 to 7 per sample and wrap at 256, so the dots spread over the
        // height: on channel 2, sample 60 is 300 % 256 = 44.
        for (int v = 1; v <= 4; ++v)
            for (int j = 0; j < 60000; ++j) (*g.voie[v].Valeur)[j] = (j * (v + 3)) % 256;
        return g;
    }();
    return graphe;
}

void BM_PixelsDirectsVue4x60000(benchmark::State& state)
{
    const TgrapheOsc& g = GrapheVue();
    const double pleineEchelle = FamilleDe(fOX).pleineEchelle;
    std::vector<QRgb> couleurs;
    // Colour 0 belongs to channel 1, hence the c + 1 when the samples are read below.
    for (int v = 1; v <= 4; ++v) couleurs.push_back(QColor(g.voie[v].couleur).rgb());
    QImage image(kVue, QImage::Format_RGB32);
    const int h = kVue.height();
    for (auto _ : state)
        EcritPixels(image, g.NbreData, couleurs, [&](std::size_t c, int j) {
            // Rows count from the top, so the scaled value is subtracted from the height: half of
            // full scale gives 300 - 150 = 150.
            return h - int((*g.voie[c + 1].Valeur)[j] * h / pleineEchelle);
        });
}
BENCHMARK(BM_PixelsDirectsVue4x60000)->Unit(benchmark::kMicrosecond);

void BM_OscilloPaint4x60000(benchmark::State& state)
{
    const TgrapheOsc& graphe = GrapheVue();
    QImage image(kVue, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        OscilloPaint(p, kVue, graphe, FamilleDe(fOX).pleineEchelle);
    }
}
BENCHMARK(BM_OscilloPaint4x60000)->Unit(benchmark::kMicrosecond);

// The traces window's view: 4 x 60 000 samples of an MTX acquisition, four
// sines with a spike each, in the window's first size.
const TgrapheOsc& Graphe()
{
    static TgrapheOsc graphe = [] {
        TgrapheOsc g;
        g.NbreData = 60000;
        g.voie[0].increment = 1e-6;
        g.voie[0].precision = PrecisionTemps(1e-6);
        for (int v = 1; v <= 4; ++v) {
            TvoieOscillo& c = g.voie[v];
            // The sines swing between 200 000 and 800 000 raw, about an origin in the middle. The
            // spike at 900 000 is a single sample above that range, at index 1000 for channel 1 up
            // to 4000 for channel 4.
            c.origine = 500000;
            c.increment = 1e-5;
            c.precision = PrecisionVoie(1e-5);
            for (int j = 0; j < 60000; ++j)
                (*c.Valeur)[j] = 500000 + qint32(300000 * std::sin(j * 0.001 * v));
            (*c.Valeur)[1000 * v] = 900000;
        }
        return g;
    }();
    return graphe;
}

const TTraces& Traces()
{
    static const TTraces traces =
        TracesAcquisition(Graphe(), FamilleDe(fMTX), "MTX3354", {}, false);
    return traces;
}

// The baseline of the traces window's paints, in its image.
void BM_PixelsDirects4x60000(benchmark::State& state)
{
    const TTraces& t = Traces();
    std::vector<QRgb> couleurs;
    for (const TCourbe& c : t.voies) couleurs.push_back(c.couleur);
    QImage image(kTailleFigure, QImage::Format_RGB32);
    const int h = image.height();
    for (auto _ : state)
        EcritPixels(image, 60000, couleurs, [&](std::size_t c, int j) {
            const TCourbe& courbe = t.voies[c];
            // The value is turned into divisions, eight to the image height, and counted up from
            // the centre: in an image 800 high, two divisions give 400 - 200 = row 200.
            return int(h / 2 - courbe.colonne.Valeurs[std::size_t(j)] / courbe.parDivision * h / 8);
        });
}
BENCHMARK(BM_PixelsDirects4x60000)->Unit(benchmark::kMillisecond);

// The framing is prepared once, before the loop, so only the drawing is timed. A zoom of 100
// passes 0.01 to ZoomeX, and a zoom of 1 passes 1.
void Peint(benchmark::State& state, double zoom)
{
    const TTraces& t = Traces();
    TCadrage c;
    c.curseurs = true;
    ToutAfficher(t, c);
    ZoomeX(t, c, 1 / zoom, 0.37);
    QImage image(kTailleFigure, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&image);
        DessineTraces(p, image.rect(), t, c);
    }
}

void BM_VueTraces4x60000Pleine(benchmark::State& state)
{
    Peint(state, 1);
}
BENCHMARK(BM_VueTraces4x60000Pleine)->Unit(benchmark::kMillisecond);

void BM_VueTraces4x60000Zoom100(benchmark::State& state)
{
    Peint(state, 100);
}
BENCHMARK(BM_VueTraces4x60000Zoom100)->Unit(benchmark::kMillisecond);

// The PDF of the whole record, against the PDF of the same figure without
// its curves.
void Pdf(benchmark::State& state, const TTraces& t)
{
    // The figure is composed outside the loop; only its conversion to PDF is timed. The counter
    // reports the size in bytes of the last PDF.
    const TFigure f = FigurePleineVue(t, false);
    qsizetype octets = 0;
    for (auto _ : state) octets = OctetsFigure(f, fiPdf).size();
    state.counters["octets"] = double(octets);
}

void BM_PdfSansCourbes(benchmark::State& state)
{
    TTraces vide = Traces();
    // The work is done on a copy, because Traces() is shared. Filling with NaN keeps the number of
    // values and leaves the other members of each curve as they were, so the difference from the
    // full PDF is the cost of the curves: 50 ms against 10 ms would mean 40 ms.
    for (TCourbe& c : vide.voies) c.colonne.Valeurs.assign(c.colonne.Valeurs.size(), std::nan(""));
    Pdf(state, vide);
}
BENCHMARK(BM_PdfSansCourbes)->Unit(benchmark::kMillisecond);

void BM_Pdf4x60000(benchmark::State& state)
{
    Pdf(state, Traces());
}
BENCHMARK(BM_Pdf4x60000)->Unit(benchmark::kMillisecond);

// What the end of an acquisition adds for the traces window: the copy of
// 4 x 60 000 samples as their exports' texts read back.
void BM_TracesAcquisition4x60000(benchmark::State& state)
{
    // Unlike Traces(), which keeps its result, this builds the whole set anew in each iteration.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TracesAcquisition(Graphe(), FamilleDe(fMTX), "MTX3354", {}, false));
}
BENCHMARK(BM_TracesAcquisition4x60000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The platform must be chosen before the application object is created; a value already set by
    // the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Drawing text with QPainter needs a QGuiApplication, even when the target is an image.
    QGuiApplication app(argc, argv);
    std::map<std::string, double> temps = LanceEtMesure(argc, argv);
    const auto t = [&](const char* nom) { return temps[nom]; };
    if (t("BM_PixelsDirectsVue4x60000") > 0)
        RapportRatio("main view's paint / direct pixels",
                     t("BM_OscilloPaint4x60000") / t("BM_PixelsDirectsVue4x60000"),
                     "the dots are computed with the rounding the view has always used and "
                     "kept to the part of the view the window exposes");
    // Each view is tested on its own baseline, so a run filtered to one pair still prints that
    // pair's ratio.
    if (t("BM_PixelsDirects4x60000") > 0)
        RapportRatio("traces window's paint, full view / direct pixels",
                     t("BM_VueTraces4x60000Pleine") / t("BM_PixelsDirects4x60000"),
                     "the traces window draws lines, a grid, labels and a caption with the "
                     "painter, the same routine a PDF or a printer gets, where the baseline "
                     "sets dots in an image");
    return 0;
}
