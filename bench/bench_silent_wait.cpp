#include <QElapsedTimer>

#include "bench_support.h"
#include "link/commands.h"
#include "support/sim_link.h"

namespace
{

// A query to an instrument that never answers: the input drain, then the
// 18-tick reply wait. Reported as the share of one core it used; the wait
// must block in the event loop, so the share stays near zero.
void BM_GetStringSilencieux(benchmark::State& state)
{
    SimLink ligne(sim::Model::MTX2, 9600);
    ligne.Ouvre();
    ligne.Defaut(&sim::Faults::silent);

    double processeur = 0;
    QElapsedTimer mur;
    mur.start();
    for (auto _ : state) {
        const double avant = SecondesProcesseur();
        benchmark::DoNotOptimize(ligne.canal.GetString(cmd::IDN));
        processeur += SecondesProcesseur() - avant;
    }
    state.counters["cpu_share_pct"] = 100 * processeur / (double(mur.nsecsElapsed()) / 1e9);
}
BENCHMARK(BM_GetStringSilencieux)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return LanceBenchmarks<QCoreApplication>(argc, argv);
}
