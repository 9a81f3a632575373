// The Bode diagram's paint of 256 points with its theory and fitted
// curves, against two baselines in the same run: the surface filled white,
// the floor of any paint (the routine's own first step, which nothing
// drawn can undercut), and every point and curve sample written as a pixel
// straight into the same image, the least a drawing of that content costs.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "bench_support.h"
#include "bode/bode_diagram.h"
#include "display/bode_paint.h"
#include "support/synthetic_response.h"

namespace
{

// A maximised window's diagram.
const QSize kVue(1920, 1080);

// A resonance of Q 10 over four decades, 1 % noise, with the model and its fit.
const TDiagrammeBode& Diagramme()
{
    static const TDiagrammeBode d = [] {
        const TModeleFiltre vrai{gfPasseBas2, 1, 1000, 10};
        TDiagrammeBode r;
        r.reponse = Synthese(vrai, 10, 1e5, 256, 0.01);
        r.reglage.genre = vrai.genre;
        r.reglage.Q = vrai.Q;
        r.coupures = CoupuresPour(r.reponse, vrai.genre);
        r.ajustement = Ajuste(r.reponse, vrai.genre);
        r.nomPhase = QStringLiteral("φ");
        return r;
    }();
    return d;
}

void BM_Baseline_FondSeul(benchmark::State& state)
{
    QImage image(kVue, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
    }
}
BENCHMARK(BM_Baseline_FondSeul)->Unit(benchmark::kMicrosecond);

// The points and both curves (one sample a column, as the paint draws them)
// as pixels on the plots' places, without a painter.
void BM_Baseline_PixelsDirects(benchmark::State& state)
{
    const TDiagrammeBode& d = Diagramme();
    QImage image(kVue, QImage::Format_RGB32);
    const TRepereBode r = RepereBode(d, QRectF(QPointF(0, 0), kVue));
    const int colonnes = int(r.gain.width());
    const TModeleFiltre& ajuste = d.ajustement->modele;
    const auto pixel = [&](double x, double y, QRgb c) {
        const int px = std::clamp(int(x), 0, kVue.width() - 1);
        const int py = std::clamp(int(y), 0, kVue.height() - 1);
        reinterpret_cast<QRgb*>(image.scanLine(py))[px] = c;
    };
    for (auto _ : state) {
        image.fill(Qt::white);
        for (const TPointReponse& p : d.reponse.points) {
            pixel(r.X(p.f), r.YGain(p.gain), qRgb(220, 0, 0));
            pixel(r.X(p.f), r.YPhase(p.phase), qRgb(0, 0, 220));
        }
        for (const TModeleFiltre& m : {*ModeleTheorique(d.reglage), ajuste}) {
            for (int i = 0; i < colonnes; ++i) {
                const double f = r.fMin * std::pow(r.fMax / r.fMin, i / double(colonnes - 1));
                const std::complex<double> h = Transmittance(m, f);
                pixel(r.X(f), r.YGain(20 * std::log10(std::abs(h))), qRgb(0, 128, 0));
                pixel(r.X(f), r.YPhase(std::arg(h) * 180 / std::numbers::pi), qRgb(0, 128, 0));
            }
        }
    }
}
BENCHMARK(BM_Baseline_PixelsDirects)->Unit(benchmark::kMicrosecond);

void BM_DiagrammeBode256(benchmark::State& state)
{
    const TDiagrammeBode& d = Diagramme();
    QImage image(kVue, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&image);
        DessineBode(p, image.rect(), d);
    }
}
BENCHMARK(BM_DiagrammeBode256)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::map<std::string, double> temps = LanceEtMesure(argc, argv);
    const double diagramme = temps["BM_DiagrammeBode256"];
    const double fond = temps["BM_Baseline_FondSeul"];
    const double pixels = temps["BM_Baseline_PixelsDirects"];
    if (diagramme > 0 && fond > 0 && pixels > 0)
        std::printf("Bode diagram of 256 points with its curves, %dx%d: %.2f ms (target <= 16 ms), "
                    "%.1f times the white fill (%.2f ms), %.1f times the pixels written "
                    "straight (%.2f ms)\n",
                    kVue.width(), kVue.height(), diagramme / 1e3, diagramme / fond, fond / 1e3,
                    diagramme / pixels, pixels / 1e3);
    return 0;
}
