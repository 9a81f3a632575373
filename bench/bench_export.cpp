// The exports at full size (60 000 samples, five columns) against a plain
// std::to_chars loop writing the same values, and one transfer to a running
// host.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"
#include "export/named_table.h"
#include "export/osc_file.h"
#include "export/osc_payload.h"
#include "export/ui/host_link_form.h"
#include "platform/atomic_file.h"
#include "platform/dde/host_lock.h"
#include "platform/message_loop.h"
#include "util/cp1252.h"
#include "util/program_path.h"

namespace
{

constexpr qint32 kEchantillons = kEchantillonsMax;

// The static keeps the first answer for the whole run, so the first call has to come after main
// has pointed HOME at its temporary folder; an earlier call would send the benchmark files to the
// user's real home.
QString Dossier()
{
    static const QString d = QDir::homePath();
    return d;
}

// A full acquisition on four channels; no raw zero, so nothing is compacted.
TgrapheOsc& Graphe()
{
    static TgrapheOsc g = [] {
        TgrapheOsc x;
        x.NbreData = kEchantillons;
        x.voie[0].increment = 2e-6;
        x.voie[0].precision = 8;
        for (int n = 1; n <= 4; ++n) {
            TvoieOscillo& v = x.voie[n];
            v.origine = 128;
            v.increment = 0.04 * n;
            v.offsetAna = 0.1 * n;
            v.precision = 3;
            // The samples run from 1 to 251: for n = 1 and i = 7, 259 % 251 + 1 gives 9. The
            // largest product, 59 999 * 37 * 4, is under 9 million and fits in 32 bits.
            for (qint32 i = 0; i < kEchantillons; ++i) (*v.Valeur)[i] = 1 + (i * 37 * n) % 251;
        }
        return x;
    }();
    return g;
}

// The baseline: the same physical values with the same digits, tabs and
// CRLF, into one string, with nothing to look up: std::to_chars of their
// double, the fastest standard way to write a number.
std::string BoucleToChars()
{
    const TgrapheOsc& g = Graphe();
    // Twelve characters a value on average, tab and line end included, make 3.6 million bytes for
    // 60 000 rows. The loop does not compare its position with the end of the string, so more
    // digits or columns need a larger figure here.
    std::string texte(size_t(kEchantillons) * 5 * 12, '\0');
    char* o = texte.data();
    for (qint32 j = 0; j < kEchantillons; ++j) {
        for (const TvoieOscillo& v : g.voie) {
            // The precision counts significant digits, and the general format drops trailing
            // zeros: at 3 digits 1.2345 becomes 1.23 and 0.5 stays 0.5.
            const double x = static_cast<double>(v.Volts(j));
            o = std::to_chars(o, o + 32, x, std::chars_format::general, v.precision).ptr;
            *o++ = '\t';
        }
        *o++ = '\r';
        *o++ = '\n';
    }
    texte.resize(size_t(o - texte.data()));
    return texte;
}

// The time includes allocating and zeroing the string as well as formatting, since each iteration
// builds a new one.
void BM_Baseline_to_chars(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(BoucleToChars());
}
BENCHMARK(BM_Baseline_to_chars)->Unit(benchmark::kMillisecond);

void BM_PayloadOsc(benchmark::State& state)
{
    TExportOsc options;
    for (auto _ : state) benchmark::DoNotOptimize(TexteOscillo(Graphe(), options, u','));
}
BENCHMARK(BM_PayloadOsc)->Unit(benchmark::kMillisecond);

// What writing the bytes of the analysis file costs alone.
void BM_WriteBytes(benchmark::State& state)
{
    const QString chemin = Dossier() + QStringLiteral("/octets.rw3");
    // One save outside the timed loop supplies realistic contents; the loop then writes those
    // ready bytes over the same file, so no formatting is counted.
    SaveData(chemin, Graphe(), "OX8042", u'.', nullptr);
    QFile f(chemin);
    f.open(QIODevice::ReadOnly);
    const QByteArray octets = f.readAll();
    for (auto _ : state) benchmark::DoNotOptimize(WriteFileAtomically(chemin, octets));
    state.counters["bytes"] = double(octets.size());
}
BENCHMARK(BM_WriteBytes)->Unit(benchmark::kMillisecond);

void BM_SaveRw3(benchmark::State& state)
{
    // Formatting and writing are timed together here, which is why main divides this time by the
    // sum of the two separate ones.
    const QString chemin = Dossier() + QStringLiteral("/mesure.rw3");
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveData(chemin, Graphe(), "OX8042", u'.', nullptr));
}
BENCHMARK(BM_SaveRw3)->Unit(benchmark::kMillisecond);

// One transfer to a host that runs: lock found, connect, one macro, close.
void BM_TransfertHote(benchmark::State& state)
{
    QProcess hote;
    hote.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/tracelia-stub"));
    // The host's first full output line ends the wait. Each turn serves the event loop for up to
    // 20 ms, so QProcess can take in the output, and after ten seconds the loop gives up and
    // leaves the verdict to the lock test.
    const QDeadlineTimer limite(10000);
    while (!hote.canReadLine() && !limite.hasExpired()) WaitMessage(QDeadlineTimer(20));
    if (!HostLockHeld(QStringLiteral("Tracelia"))) {
        state.SkipWithError(
            "tracelia-stub not found next to the benchmarks (build target tracelia-stub)");
        return;
    }
    TFormDDE form;
    std::vector<double> durees;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        form.Execute(eLoad);
        durees.push_back(double(t.nsecsElapsed()) / 1e6);
        // Events left by the transfer are handled after its duration is stored, so they stay out
        // of the median and maximum, though the library's own time per iteration includes them.
        ProcessMessages();
    }
    std::sort(durees.begin(), durees.end());
    // With 300 sorted durations this is element 150, the upper of the two middle ones. The fixed
    // iteration count also guarantees that the vector is not empty.
    state.counters["median_ms"] = durees[durees.size() / 2];
    state.counters["max_ms"] = durees.back();
    hote.kill();
    hote.waitForFinished();
}
BENCHMARK(BM_TransfertHote)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kovalt-bench-XXXXXX"));
    // The environment is set before the application object exists and before anything asks for the
    // home folder, so settings, sockets and saved files all land in the temporary folder, which is
    // removed on exit.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home.path() + "/run").toUtf8());
    QDir().mkpath(home.path() + "/run");
    QFile::setPermissions(home.path() + "/run",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetProgramFilePath(home.path() + QStringLiteral("/kovalt"));

    std::map<std::string, double> temps = LanceEtMesure(argc, argv);
    // A name that did not run reads as 0, so a filtered run without the baselines skips the ratios
    // instead of dividing by zero. The names must match exactly: registering one of these with a
    // fixed iteration count would add a suffix to its reported name.
    const auto t = [&](const char* nom) { return temps[nom]; };
    if (t("BM_Baseline_to_chars") > 0 && t("BM_WriteBytes") > 0) {
        const char* pourquoi =
            "each value is written from its extended-precision value, to the digit the "
            "file has always held, where the baseline writes a double";
        RapportRatio("payload / to_chars", t("BM_PayloadOsc") / t("BM_Baseline_to_chars"),
                     pourquoi);
        RapportRatio("rw3 save / (to_chars + write)",
                     t("BM_SaveRw3") / (t("BM_Baseline_to_chars") + t("BM_WriteBytes")), pourquoi);
    }
    return 0;
}
