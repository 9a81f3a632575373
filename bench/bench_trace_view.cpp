#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>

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

// The baseline: the same view painted with its background only.
void BM_PeintureVide(benchmark::State& state)
{
    QImage image(kVue, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
    }
}
BENCHMARK(BM_PeintureVide)->Unit(benchmark::kMicrosecond);

void BM_OscilloPaint4x60000(benchmark::State& state)
{
    static TgrapheOsc graphe;
    graphe.NbreData = 60000;
    for (int v = 1; v <= 4; ++v)
        for (int j = 0; j < 60000; ++j) (*graphe.voie[v].Valeur)[j] = (j * (v + 3)) % 256;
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

// The baseline of the view's paints: every sample written as a pixel
// straight into the same image, without a painter.
void BM_PixelsDirects4x60000(benchmark::State& state)
{
    const TTraces& t = Traces();
    QImage image(kTailleFigure, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        const int w = image.width(), h = image.height();
        for (const TCourbe& c : t.voies) {
            const auto* v = c.colonne.Valeurs.data();
            for (int j = 0; j < 60000; ++j) {
                const int x = j * w / 60000;
                const int y = std::clamp(int(h / 2 - v[j] / c.parDivision * h / 8), 0, h - 1);
                reinterpret_cast<QRgb*>(image.scanLine(y))[x] = c.couleur;
            }
        }
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_PixelsDirects4x60000)->Unit(benchmark::kMillisecond);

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
    const TFigure f = FigurePleineVue(t, false);
    qsizetype octets = 0;
    for (auto _ : state) octets = OctetsFigure(f, fiPdf).size();
    state.counters["octets"] = double(octets);
}

void BM_PdfSansCourbes(benchmark::State& state)
{
    TTraces vide = Traces();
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
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TracesAcquisition(Graphe(), FamilleDe(fMTX), "MTX3354", {}, false));
}
BENCHMARK(BM_TracesAcquisition4x60000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return LanceBenchmarks<QGuiApplication>(argc, argv);
}
