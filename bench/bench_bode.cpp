#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <benchmark/benchmark.h>
#include <cmath>

#include "bench_support.h"
#include "bode/graph.h"
#include "bode/measurement_cycle.h"
#include "bode/silent_measure_view.h"
#include "display/frequency_graph.h"
#include "sim/simulator.h"
#include "support/sim_link.h"

namespace
{

const QSize kVue(1920, 1080);

// The baseline: the same view painted with its background only.
void BM_FondSeul(benchmark::State& state)
{
    QImage image(kVue, QImage::Format_RGB32);
    const QColor fond = QGuiApplication::palette().color(QPalette::Base);
    for (auto _ : state) {
        QPainter p(&image);
        p.fillRect(image.rect(), fond);
    }
}
BENCHMARK(BM_FondSeul)->Unit(benchmark::kMicrosecond);

// 256 points on four channels over two decades, with grid and labels.
void BM_DrawG256x4(benchmark::State& state)
{
    Tgraphe g;
    for (std::size_t j = 1; j < 5; ++j) {
        g.voie[j].Active = true;
        g.voie[j].mini = -5;
        g.voie[j].maxi = 5;
    }
    for (int i = 0; i < kPointsMax; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        g.voie[0].valeur[k] = 100 * std::pow(100.0, i / 255.0);
        for (std::size_t j = 1; j < 5; ++j)
            g.voie[j].valeur[k] = 4 * std::sin(i / 40.0 + double(j));
    }
    g.NbrePoints = kPointsMax;
    QImage image(kVue, QImage::Format_RGB32);
    TDessinGraphe dessin;
    for (auto _ : state) {
        QPainter p(&image);
        dessin.DrawG(g, p, image.rect(), StyleEcran());
    }
}
BENCHMARK(BM_DrawG256x4)->Unit(benchmark::kMicrosecond);

constexpr int kBaud = 57600;
constexpr double kOctetsParSeconde = kBaud / 10.0;
// The drain before a query right after a clean MTX reply (link/command_channel):
// every query of a reading but the first, and the first too when the
// reading before it ended just now, as it does from one iteration to the next.
constexpr double kVidageCourt = 0.005;

// A one-shot reading of five channels from an instrument that answers at
// once, against the command channel's fixed costs: five short input drains
// and the reply bytes at 5 760 a second.
void BM_LectureCinqVoies(benchmark::State& state)
{
    SimLink ligne(sim::Model::MTX4, kBaud);
    ligne.Ouvre();
    ligne.etat.OscilloNonBranche = false;
    sim::Simulator& instrument = ligne.instrument;
    Tgraphe g;
    for (Tvoie& v : g.voie) v.Active = true;
    g.voie[3].NumVoieRef = 2;
    VueMesureMuette vue;
    TCycleMesure cycle(ligne.canal, ligne.etat, g, vue);

    double mur = 0, attendu = 0;
    for (auto _ : state) {
        g.NbrePoints = 0;
        const std::size_t avant = instrument.BytesSent();
        QElapsedTimer t;
        t.start();
        cycle.MesureEtEnregistre();
        mur += double(t.nsecsElapsed()) / 1e9;
        attendu += double(instrument.BytesSent() - avant) / kOctetsParSeconde + 5 * kVidageCourt;
    }
    if (vue.echecs > 0 || g.NbrePoints != 1) state.SkipWithError("reading failed");
    state.counters["wall_s"] = mur / double(state.iterations());
    state.counters["drains_plus_replies_s"] = attendu / double(state.iterations());
    state.counters["ratio"] = mur / attendu;
}
BENCHMARK(BM_LectureCinqVoies)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return LanceBenchmarks<QGuiApplication>(argc, argv);
}
