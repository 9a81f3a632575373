#include <benchmark/benchmark.h>

#include "util/number_format.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace
{

// A million values like those the program writes: measurements over the whole
// range of magnitudes, both signs, sample counts and time bases in steps.
const std::vector<double>& Valeurs()
{
    static const std::vector<double> valeurs = [] {
        std::mt19937_64 hasard(2024);
        std::uniform_real_distribution<double> mantisse(1, 10);
        std::uniform_int_distribution<int> exposant(-12, 12);
        std::uniform_int_distribution<int> entier(-60000, 60000);
        std::vector<double> v;
        v.reserve(1'000'000);
        for (int i = 0; v.size() < 1'000'000; ++i) {
            switch (i % 4) {
            case 0:
                v.push_back(mantisse(hasard) * std::pow(10.0, exposant(hasard)));
                break;
            case 1:
                v.push_back(-mantisse(hasard) * std::pow(10.0, exposant(hasard)));
                break;
            case 2:
                v.push_back(entier(hasard));
                break;
            default:
                v.push_back(entier(hasard) * 0.04);
                break;
            }
        }
        return v;
    }();
    return valeurs;
}

void BM_ChaineReel(benchmark::State& state)
{
    const std::vector<double>& valeurs = Valeurs();
    for (auto _ : state)
        for (const double v : valeurs) benchmark::DoNotOptimize(ChaineReel(v));
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(valeurs.size()));
}

// The baseline: the C library's six-digit general format, without a string
// object to build.
void BM_snprintf_6G(benchmark::State& state)
{
    const std::vector<double>& valeurs = Valeurs();
    char texte[32];
    for (auto _ : state)
        for (const double v : valeurs) {
            std::snprintf(texte, sizeof texte, "%.6G", v);
            benchmark::DoNotOptimize(texte);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(valeurs.size()));
}

} // namespace

BENCHMARK(BM_snprintf_6G)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChaineReel)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
