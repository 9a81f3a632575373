#include <benchmark/benchmark.h>

#include "util/number_format.h"

#include <algorithm>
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

// A million channel values as the exports write them: 8-bit samples about
// their origin on 1-2-5 scales with an offset, computed in extended precision.
struct TValeurVoie {
    long double v;
    int precision;
};

const std::vector<TValeurVoie>& ValeursVoie()
{
    static const std::vector<TValeurVoie> valeurs = [] {
        const double calibres[] = {0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.08, 0.1, 0.2, 0.5, 1};
        std::mt19937_64 hasard(2025);
        std::uniform_int_distribution<int> brut(0, 255);
        std::uniform_int_distribution<std::size_t> calibre(0, std::size(calibres) - 1);
        std::uniform_real_distribution<double> offset(-1, 1);
        std::vector<TValeurVoie> v(1'000'000);
        for (TValeurVoie& x : v) {
            const double pas = calibres[calibre(hasard)];
            x.v = static_cast<long double>(brut(hasard) - 128) * pas -
                  std::round(offset(hasard) * 20) / 20;
            x.precision = std::max(3, int(std::nearbyint(std::fabs(std::log10(pas)))) + 1);
        }
        return v;
    }();
    return valeurs;
}

// The extended value written as it is...
void BM_FormatGeneral_long_double(benchmark::State& state)
{
    const std::vector<TValeurVoie>& valeurs = ValeursVoie();
    for (auto _ : state)
        for (const TValeurVoie& x : valeurs)
            benchmark::DoNotOptimize(FormatGeneral(x.v, x.precision, 1));
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(valeurs.size()));
}

// ...against the baseline of the same values through a double.
void BM_FormatGeneral_double(benchmark::State& state)
{
    const std::vector<TValeurVoie>& valeurs = ValeursVoie();
    for (auto _ : state)
        for (const TValeurVoie& x : valeurs)
            benchmark::DoNotOptimize(FormatGeneral(static_cast<double>(x.v), x.precision, 1));
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(valeurs.size()));
}

} // namespace

BENCHMARK(BM_snprintf_6G)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChaineReel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatGeneral_double)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatGeneral_long_double)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
