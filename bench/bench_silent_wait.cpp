#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "link/command_channel.h"
#include "link/commands.h"
#include "platform/apd_com_port.h"
#include "platform/com_ports.h"
#include "sim/simulator.h"

namespace
{

double SecondesProcesseur()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A query to an instrument that never answers: the input drain, then the
// 18-tick reply wait. Reported as the share of one core it used; the wait
// must block in the event loop, so the share stays near zero.
void BM_GetStringSilencieux(benchmark::State& state)
{
    sim::Simulator instrument(sim::Model::MTX2, 9600);
    instrument.Start();
    sim::Faults silence;
    silence.silent = true;
    instrument.SetFaults(silence);
    SetComPortTable({{1, QString::fromStdString(instrument.TtyPath())}});
    TApdComPort port;
    port.SetOpen(true);
    TEtatLiaison etat;
    TCanalCommande canal(port, etat);

    double processeur = 0;
    QElapsedTimer mur;
    mur.start();
    for (auto _ : state) {
        const double avant = SecondesProcesseur();
        benchmark::DoNotOptimize(canal.GetString(cmd::IDN));
        processeur += SecondesProcesseur() - avant;
    }
    state.counters["cpu_share_pct"] = 100 * processeur / (double(mur.nsecsElapsed()) / 1e9);
    port.SetOpen(false);
    ClearComPortTable();
}
BENCHMARK(BM_GetStringSilencieux)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
