// The program's number texts against std::to_chars writing the same values
// with the same digits, the fastest standard way to write a number.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "util/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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

// The baseline: six significant digits by std::to_chars, without a string
// object to build.
void BM_to_chars_6(benchmark::State& state)
{
    const std::vector<double>& valeurs = Valeurs();
    char texte[32];
    for (auto _ : state)
        for (const double v : valeurs) {
            benchmark::DoNotOptimize(
                std::to_chars(texte, texte + sizeof texte, v, std::chars_format::general, 6).ptr);
            benchmark::ClobberMemory();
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

// The baseline of the channel values: their double, with the same digits,
// by std::to_chars.
void BM_to_chars_voie(benchmark::State& state)
{
    const std::vector<TValeurVoie>& valeurs = ValeursVoie();
    char texte[32];
    for (auto _ : state)
        for (const TValeurVoie& x : valeurs) {
            benchmark::DoNotOptimize(std::to_chars(texte, texte + sizeof texte,
                                                   static_cast<double>(x.v),
                                                   std::chars_format::general, x.precision)
                                         .ptr);
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(valeurs.size()));
}

// The extended value written as the exports write it, appended to their
// text (cleared every thousand values, as a row would be written)...
void BM_AjouteFormatGeneral_long_double(benchmark::State& state)
{
    const std::vector<TValeurVoie>& valeurs = ValeursVoie();
    QString texte;
    texte.reserve(16000);
    for (auto _ : state)
        for (std::size_t i = 0; i < valeurs.size(); ++i) {
            if (i % 1000 == 0) texte.resize(0);
            AjouteFormatGeneral(texte, valeurs[i].v, valeurs[i].precision, 1, u',');
        }
    benchmark::DoNotOptimize(texte.data());
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(valeurs.size()));
}

// ...and as a text of its own, through a double.
void BM_FormatGeneral_double(benchmark::State& state)
{
    const std::vector<TValeurVoie>& valeurs = ValeursVoie();
    for (auto _ : state)
        for (const TValeurVoie& x : valeurs)
            benchmark::DoNotOptimize(FormatGeneral(static_cast<double>(x.v), x.precision, 1));
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(valeurs.size()));
}

} // namespace

BENCHMARK(BM_to_chars_6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChaineReel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_to_chars_voie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AjouteFormatGeneral_long_double)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatGeneral_double)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::map<std::string, double> temps = LanceEtMesure(argc, argv);
    const auto t = [&](const char* nom) { return temps[nom]; };
    if (t("BM_to_chars_6") > 0 && t("BM_to_chars_voie") > 0) {
        RapportRatio("ChaineReel / to_chars", t("BM_ChaineReel") / t("BM_to_chars_6"),
                     "ChaineReel returns a string of its own, which the baseline does not make");
        RapportRatio("channel values / to_chars",
                     t("BM_AjouteFormatGeneral_long_double") / t("BM_to_chars_voie"),
                     "each value is rounded from its extended-precision value, half up, where "
                     "the baseline rounds a double to even");
    }
    return 0;
}
