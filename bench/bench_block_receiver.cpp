#include <benchmark/benchmark.h>
#include <memory>

#include "link/block_receiver.h"
#include "link/instrument_family.h"

namespace
{

constexpr double kOctetsParSecondeLigne = 5760; // 57 600 bit/s, 10 bits a byte

// A whole 60 000-sample trace reply, header included.
QByteArray Bloc(int largeur)
{
    const QByteArray enTete = largeur == 1 ? "TRAC:SCAL 2E-5,SCAL 4E-2,OFFS 128;\r\n"
                                           : "SIZE 60000;SCAL 2E-6;SCAL 2E-6;OFFS 0;SIZE 256;";
    QByteArray donnees(60000 * largeur, Qt::Uninitialized);
    for (qsizetype i = 0; i < donnees.size(); ++i) donnees[i] = char(i * 7);
    const QByteArray n = QByteArray::number(donnees.size());
    return enTete + '#' + QByteArray::number(n.size()) + n + donnees;
}

void BM_RecepteurBloc(benchmark::State& state)
{
    const int largeur = int(state.range(0));
    const QByteArray flux = Bloc(largeur);
    auto valeur = std::make_unique<vecteurOsc>();
    qint32 nbreData = 0;
    TRecepteurBloc r;
    for (auto _ : state) {
        r.Prepare(1, *valeur, nbreData, FamilleDe(largeur > 1 ? fMTX : fOX));
        for (char b : flux) r.Recoit(b);
        benchmark::DoNotOptimize(r.Etat().AcqFaite);
    }
    const double octets = double(state.iterations()) * double(flux.size());
    state.SetBytesProcessed(int64_t(octets));
    state.counters["x_line_rate"] =
        benchmark::Counter(octets / kOctetsParSecondeLigne, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RecepteurBloc)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
