#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "acquisition/acquisition_sequence.h"
#include "acquisition/acquisition_view.h"
#include "bench_support.h"
#include "support/sim_link.h"

namespace
{

constexpr int kBaud = 57600;
constexpr double kOctetsParSeconde = kBaud / 10.0;
constexpr double kVidage = 0.050; // the input drain before each query
// The drain of an MTX query right after a clean reply (link/command_channel).
constexpr double kVidageCourt = 0.005;

// The queries of one acquisition: those that drain 50 ms, and those right
// after a clean MTX reply, whose drain is short.
struct TRequetes {
    int entieres;
    int courtes = 0;
};

struct VueMuette : TVueAcquisition {
    void Aide(const QString&) override {}
    void Alerte(const QString&, bool) override {}
    void Remede(const QString&) override {}
    void Titre(const QString&) override {}
    void MontreXY(bool) override {}
    bool UnCycle() const override { return false; }
    void Jauge(int, int, int) override {}
    void MontreStop(bool) override {}
    void ActiveAcquerir(bool) override {}
    void MetAJourBoutons() override {}
    void Message(const QString& t) override { messages += t; }
    QString messages;
};

// Both channels shown, running single-shot: no acquisition of the
// instrument's own is waited for.
void DeuxVoiesEnMonocoup(sim::Simulator& instrument)
{
    auto s = instrument.GetState();
    s.displayMode = "DUAL";
    s.acquisitionMode = "SING";
    s.triggerRunning = false;
    instrument.SetState(s);
}

// What the line and the prescribed pauses allow for one acquisition: the
// bytes the instrument sent at 5 760 a second plus each query's drain.
double LignePlusPauses(std::size_t octets, TRequetes r)
{
    return double(octets) / kOctetsParSeconde + r.entieres * kVidage + r.courtes * kVidageCourt;
}

void Rapport(benchmark::State& state, double mur, double attendu)
{
    state.counters["wall_s"] = mur / double(state.iterations());
    state.counters["line_plus_pauses_s"] = attendu / double(state.iterations());
    state.counters["ratio"] = mur / attendu;
}

// A whole two-channel acquisition at 57 600 bit/s, against what the line and
// the sequence's own pauses allow.
void Acquisition(benchmark::State& state, sim::Model modele, TRequetes requetes)
{
    SimLink ligne(modele, kBaud);
    ligne.Ouvre();
    ligne.Reconnu();
    sim::Simulator& instrument = ligne.instrument;
    DeuxVoiesEnMonocoup(instrument);
    TgrapheOsc graphe;
    graphe.AdapteAuxVoies(ligne.etat.quatreVoies);
    VueMuette vue;
    TAcquisition acquisition(ligne.port, ligne.etat, ligne.canal, ligne.connexion, graphe, vue);

    double mur = 0, attendu = 0, processeur = 0;
    for (auto _ : state) {
        const std::size_t avant = instrument.BytesSent();
        const double cpu = SecondesProcesseur();
        QElapsedTimer t;
        t.start();
        acquisition.DemandeAcquisition();
        mur += double(t.nsecsElapsed()) / 1e9;
        processeur += SecondesProcesseur() - cpu;
        attendu += LignePlusPauses(instrument.BytesSent() - avant, requetes);
    }
    if (!vue.messages.isEmpty() || !acquisition.AcqFaite())
        state.SkipWithError("acquisition failed");
    Rapport(state, mur, attendu);
    state.counters["cpu_share_pct"] = 100 * processeur / mur;
}

// OX: INP1/INP2:VERN?, MODE?, ACQ:MODE?, DISP:MODE?, two offsets.
void BM_AcquisitionOX(benchmark::State& state)
{
    Acquisition(state, sim::Model::OX2, {7});
}
// MTX: TRAC:CAT?, TRIG:RUN:STAT?, DISP:TRAC:FORM?, two offsets; the second
// and third come right after a clean reply.
void BM_AcquisitionMTX(benchmark::State& state)
{
    Acquisition(state, sim::Model::MTX2, {3, 2});
}
BENCHMARK(BM_AcquisitionOX)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AcquisitionMTX)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// The same acquisition by kovalt-acq, as a whole process: start, settings,
// connection (one more query, "*IDN?"), the sequence, the CSV on standard
// output, exit. Its baseline is the window's: what the line and the
// prescribed pauses allow.
void Outil(benchmark::State& state, sim::Model modele, TRequetes requetes)
{
    sim::Simulator instrument(modele, kBaud);
    instrument.Start();
    DeuxVoiesEnMonocoup(instrument);
    QTemporaryDir reglages;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", reglages.path());
    env.insert("XDG_CONFIG_HOME", reglages.path());
    const QStringList args = {"--settings", reglages.path(),
                              "--port",     QString::fromStdString(instrument.TtyPath()),
                              "--baud",     QString::number(kBaud),
                              "acquire",    "-o",
                              "-"};

    double mur = 0, attendu = 0;
    bool echec = false;
    for (auto _ : state) {
        const std::size_t avant = instrument.BytesSent();
        QProcess outil;
        outil.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        outil.start(QStringLiteral(KOVALT_ACQ), args);
        outil.waitForFinished(60000);
        mur += double(t.nsecsElapsed()) / 1e9;
        attendu += LignePlusPauses(instrument.BytesSent() - avant,
                                   {requetes.entieres + 1, requetes.courtes});
        echec = echec || outil.exitCode() != 0 || outil.readAllStandardOutput().size() < 1000;
    }
    if (echec) state.SkipWithError("kovalt-acq failed");
    Rapport(state, mur, attendu);
}

void BM_OutilOX(benchmark::State& state)
{
    Outil(state, sim::Model::OX2, {7});
}
void BM_OutilMTX(benchmark::State& state)
{
    Outil(state, sim::Model::MTX2, {3, 2});
}
BENCHMARK(BM_OutilOX)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OutilMTX)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return LanceBenchmarks<QCoreApplication>(argc, argv);
}
