// The automatic sweep on the simulated pair: the scope (MTX, 57 600 bit/s)
// whose circuit follows the generator (scpi, 115 200 bit/s), with the
// shipped set-up's four readings a point (f, Ve, Vs and the phase). The
// baseline is what no code can avoid: the settling waits, and the bytes of
// both lines at their speeds. A pty paces only what the simulators send
// (the program's commands cross it at once), so "ratio" counts those; on a
// real pair the commands take their time too, which "ratio_both_ways"
// adds to the baseline.

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "bench_support.h"
#include "bode/graph.h"
#include "bode/measurement_cycle.h"
#include "bode/silent_measure_view.h"
#include "bode/sweep_points.h"
#include "gen/generator.h"
#include "sim/generator_simulator.h"
#include "support/sim_link.h"

namespace
{

constexpr int kBaudScope = 57600;
constexpr int kBaudGenerateur = 115200;
constexpr double kOctetsScope = kBaudScope / 10.0; // a byte is ten bits on the line
constexpr double kOctetsGenerateur = kBaudGenerateur / 10.0;
// The sweep's own goals: close to what the lines and the waits allow, and far
// below the 31 s of the Bode function built into some oscilloscopes.
constexpr double kRatioBalayage = 1.10;
constexpr double kSecondesBalayage = 12;

// The last run's figures, for the verdict main prints.
double gMur = 0;
double gRatio = 0;

// Bytes the program sent: each command and its line end.
std::size_t Octets(const std::vector<std::string>& commandes)
{
    std::size_t n = 0;
    for (const std::string& c : commandes) n += c.size() + 1;
    return n;
}

// 100 Hz to 10 kHz, ten points a decade (21), 200 ms settling.
void BM_Balayage21Points(benchmark::State& state)
{
    SimLink scope(sim::Model::MTX2, kBaudScope);
    sim::GeneratorSimulator simule(sim::GeneratorFamily::Scpi, kBaudGenerateur);
    simule.Start();
    scope.instrument.ConnectGenerator(simule.Signal());
    scope.Ouvre();
    scope.etat.OscilloNonBranche = false;

    Tgraphe g;
    for (std::size_t i = 0; i < 4; ++i) g.voie[i].Active = true;
    g.voie[2].NumVoie = 2; // Vs
    g.voie[3].NumVoie = 2; // the output's phase against the input
    VueMesureMuette muette;
    TCycleMesure cycle(scope.canal, scope.etat, g, muette);
    struct : TPointsBalayage {
        using TPointsBalayage::TPointsBalayage;
        void Progression(const TPointBalayage&) override {}
        void PointEchoue(const TPointBalayage&, const QString&) override { ++echecs; }
        int echecs = 0;
    } vue(cycle);
    TGenerateur generateur(fgScpi,
                           {vgSerie, QString::fromStdString(simule.TtyPath()), {}, kPortReseauGen},
                           kBaudGenerateur);
    TBalayage balayage(generateur, vue);
    TPlanBalayage plan; // 100 Hz to 10 kHz, 10 a decade, 200 ms

    double mur = 0, attendu = 0, commandes = 0;
    for (auto _ : state) {
        g.NbrePoints = 0;
        scope.instrument.ClearCommands();
        simule.ClearCommands();
        const std::size_t scopeAvant = scope.instrument.BytesSent();
        const std::size_t genAvant = simule.BytesSent();
        QElapsedTimer t;
        t.start();
        TIssueBalayage issue;
        scope.canal.Tour.Essaie(cvBalayage, [&] { issue = balayage.Execute(plan); });
        mur += double(t.nsecsElapsed()) / 1e9;
        if (issue.fin != fbTermine || vue.echecs > 0 || g.NbrePoints != 21)
            state.SkipWithError("the sweep failed");
        double attentes = 0;
        for (const double f : plan.Frequences()) attentes += AttenteMs(plan, f) / 1000.0;
        attendu += attentes + double(scope.instrument.BytesSent() - scopeAvant) / kOctetsScope +
                   double(simule.BytesSent() - genAvant) / kOctetsGenerateur;
        commandes += double(Octets(scope.instrument.Commands())) / kOctetsScope +
                     double(Octets(simule.Commands())) / kOctetsGenerateur;
    }
    const double n = double(state.iterations());
    state.counters["wall_s"] = mur / n;
    state.counters["waits_plus_bytes_s"] = attendu / n;
    state.counters["ratio"] = mur / attendu;
    state.counters["ratio_both_ways"] = mur / (attendu + commandes);
    gMur = mur / n;
    gRatio = mur / attendu;
}
BENCHMARK(BM_Balayage21Points)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    LanceEtMesure(argc, argv);
    if (gRatio <= 0) return 0;
    RapportRatio("sweep / (settling waits + bytes the lines carry)", gRatio,
                 "the 5 ms of silence awaited before each query that follows a clean reply, "
                 "and the event loop's wake-ups",
                 kRatioBalayage);
    std::printf("21-point sweep: %.2f s (target <= %.0f s)\n", gMur, kSecondesBalayage);
    return 0;
}
