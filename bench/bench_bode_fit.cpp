// The fit of a second-order model to 256 noisy points, against the
// baseline of one evaluation of that model at the same points.
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "bench_support.h"
#include "bode/filter_fit.h"
#include "support/synthetic_response.h"

namespace
{

// A resonance of Q 10 over four decades, 1 % noise: the hardest of the
// models for the start and the fit.
const TModeleFiltre kVrai{gfPasseBas2, 1, 1000, 10};

const TReponseFrequence& Points()
{
    static const TReponseFrequence r = Synthese(kVrai, 10, 1e5, 256, 0.01);
    return r;
}

void BM_Baseline_ModeleSur256Points(benchmark::State& state)
{
    const TReponseFrequence& r = Points();
    for (auto _ : state) {
        std::complex<double> somme;
        for (const TPointReponse& p : r.points) somme += Transmittance(kVrai, p.f);
        benchmark::DoNotOptimize(somme);
    }
}
BENCHMARK(BM_Baseline_ModeleSur256Points)->Unit(benchmark::kMicrosecond);

void BM_Ajustement256Points(benchmark::State& state)
{
    const TReponseFrequence& r = Points();
    for (auto _ : state) {
        const TAjustement a = Ajuste(r, kVrai.genre);
        if (!a.converge) state.SkipWithError("the fit did not converge");
        benchmark::DoNotOptimize(a.modele);
    }
}
BENCHMARK(BM_Ajustement256Points)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::map<std::string, double> temps = LanceEtMesure(argc, argv);
    const double ajustement = temps["BM_Ajustement256Points"];
    const double modele = temps["BM_Baseline_ModeleSur256Points"];
    if (ajustement > 0 && modele > 0)
        std::printf("fit of 256 points: %.2f ms (target <= 5 ms), the time of %.0f evaluations "
                    "of the model at them\n",
                    ajustement / 1e3, ajustement / modele);
    return 0;
}
