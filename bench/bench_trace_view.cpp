#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "acquisition/channel_set.h"
#include "display/trace_view.h"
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

} // namespace

int main(int argc, char** argv)
{
    return LanceBenchmarks<QGuiApplication>(argc, argv);
}
