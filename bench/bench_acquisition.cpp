#include <QElapsedTimer>

#include "acquisition/acquisition_sequence.h"
#include "acquisition/acquisition_view.h"
#include "bench_support.h"
#include "support/sim_link.h"

namespace
{

constexpr int kBaud = 57600;
constexpr double kOctetsParSeconde = kBaud / 10.0;
constexpr double kVidage = 0.050; // the input drain before each query

struct VueMuette : TVueAcquisition {
    void Aide(const QString&) override {}
    void Alerte(const QString&, bool) override {}
    void Remede(const QString&) override {}
    void Titre(const QString&) override {}
    void LigneLongue(bool) override {}
    void MontreXY(bool) override {}
    bool UnCycle() const override { return false; }
    void Jauge(int, int, int) override {}
    void MontreStop(bool) override {}
    void ActiveAcquerir(bool) override {}
    void MetAJourBoutons() override {}
    void Message(const QString& t) override { messages += t; }
    void ConnecteOscillo() override {}
    void ResetOscilloClick() override {}
    void Redessine() override {}
    void EnvoieHote(bool) override {}
    QString messages;
};

// A whole two-channel acquisition at 57 600 bit/s, against what the line and
// the sequence's own pauses allow: the bytes the instrument sent at 5 760 a
// second plus one 50 ms drain per query. The instrument runs single-shot, so
// no acquisition of its own is waited for.
void Acquisition(benchmark::State& state, sim::Model modele, int requetes)
{
    SimLink ligne(modele, kBaud);
    ligne.Ouvre();
    ligne.etat.OscilloNonBranche = false;
    sim::Simulator& instrument = ligne.instrument;
    auto s = instrument.GetState();
    s.displayMode = "DUAL";
    s.acquisitionMode = "SING";
    s.triggerRunning = false;
    instrument.SetState(s);
    TgrapheOsc graphe;
    graphe.voie[3].Active = graphe.voie[4].Active = false;
    VueMuette vue;
    TAcquisition acquisition(ligne.port, ligne.etat, ligne.canal, graphe, vue);

    double mur = 0, attendu = 0, processeur = 0;
    for (auto _ : state) {
        const std::size_t avant = instrument.BytesSent();
        const double cpu = SecondesProcesseur();
        QElapsedTimer t;
        t.start();
        acquisition.EnregistreBtnClick();
        mur += double(t.nsecsElapsed()) / 1e9;
        processeur += SecondesProcesseur() - cpu;
        attendu += double(instrument.BytesSent() - avant) / kOctetsParSeconde + requetes * kVidage;
    }
    if (!vue.messages.isEmpty() || !acquisition.AcqFaite())
        state.SkipWithError("acquisition failed");
    state.counters["wall_s"] = mur / double(state.iterations());
    state.counters["line_plus_pauses_s"] = attendu / double(state.iterations());
    state.counters["ratio"] = mur / attendu;
    state.counters["cpu_share_pct"] = 100 * processeur / mur;
}

// OX: INP1/INP2:VERN?, MODE?, ACQ:MODE?, DISP:MODE?, two offsets.
void BM_AcquisitionOX(benchmark::State& state)
{
    Acquisition(state, sim::Model::OX2, 7);
}
// MTX: TRAC:CAT?, TRIG:RUN:STAT?, DISP:TRAC:FORM?, two offsets.
void BM_AcquisitionMTX(benchmark::State& state)
{
    Acquisition(state, sim::Model::MTX2, 5);
}
BENCHMARK(BM_AcquisitionOX)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AcquisitionMTX)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return LanceBenchmarks<QCoreApplication>(argc, argv);
}
