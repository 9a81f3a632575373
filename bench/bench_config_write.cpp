// Closing the "Multimètre" writes its set-up into kovalt.KV. Here that file
// also holds 20 MB of other lines: the set-up written as one save (the file
// rewritten once), against the baseline of reading and writing the same bytes
// plainly, and, for the record, against one rewrite per key (how the writer
// worked before).
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <tuple>
#include <vector>

#include "bench_support.h"
#include "bode/config_file.h"
#include "bode/graph.h"
#include "platform/atomic_file.h"
#include "platform/ini_file.h"

namespace
{

constexpr qsizetype kOctetsEnPlus = 20'000'000;

// Lines nobody wrote, before the set-up, so every look-up goes past them.
QByteArray AutresLignes()
{
    QByteArray octets = "[Historique]\r\n";
    for (int i = 0; octets.size() < kOctetsEnPlus; ++i)
        octets += "Mesure" + QByteArray::number(i) + "=100 Hz;1,52 V;0,75 V;-44,9 \xB0\r\n";
    return octets;
}

struct TFichiers {
    QTemporaryDir dossier;
    QString kv = dossier.filePath("kovalt.KV");
    QString copie = dossier.filePath("copie.KV");
    TFichiers()
    {
        QFile f(kv);
        if (f.open(QIODevice::WriteOnly)) f.write(AutresLignes());
        f.close();
        TIniFile ini(kv, TIniEncoding::Cp1252);
        EcritConfigFichier(ini, Tgraphe(), false);
    }
};

TFichiers& Fichiers()
{
    static TFichiers f;
    return f;
}

// A set-up that differs from the one on disk at every other iteration, so
// lines really change.
Tgraphe SetUp(int iteration)
{
    Tgraphe g;
    for (Tvoie& v : g.voie) v.maxi = iteration % 2 ? 20 : 10;
    return g;
}

void BM_UneEcritureParSauvegarde(benchmark::State& state)
{
    const TFichiers& f = Fichiers();
    int i = 0;
    for (auto _ : state) {
        TIniFile ini(f.kv, TIniEncoding::Cp1252);
        ++i;
        EcritConfigFichier(ini, SetUp(i), i % 2);
    }
}
BENCHMARK(BM_UneEcritureParSauvegarde)->Unit(benchmark::kMillisecond);

// The same keys and values in the same order, each written on its own.
void BM_UneEcritureParCle(benchmark::State& state)
{
    const TFichiers& f = Fichiers();
    const QString petit = f.dossier.filePath("petit.KV");
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(petit);
        TIniFile modele(petit, TIniEncoding::Cp1252);
        ++i;
        EcritConfigFichier(modele, SetUp(i), i % 2);
        std::vector<std::tuple<QString, QString, QString>> cles;
        for (const QString s : {"Kovalt", "Voie0", "Voie1", "Voie2", "Voie3", "Voie4"})
            for (const QString& c : modele.ReadSection(s))
                cles.emplace_back(s, c, modele.ReadString(s, c, {}));
        state.ResumeTiming();
        TIniFile ini(f.kv, TIniEncoding::Cp1252);
        for (const auto& [section, cle, valeur] : cles) ini.WriteString(section, cle, valeur);
    }
}
BENCHMARK(BM_UneEcritureParCle)->Unit(benchmark::kMillisecond)->Iterations(2);

// The baseline: the same bytes read, then written through the same rename.
void BM_LectureEtEcritureSimples(benchmark::State& state)
{
    const TFichiers& f = Fichiers();
    for (auto _ : state) {
        QFile kv(f.kv);
        if (!kv.open(QIODevice::ReadOnly)) state.SkipWithError("lecture");
        WriteFileAtomically(f.copie, kv.readAll());
    }
}
BENCHMARK(BM_LectureEtEcritureSimples)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::map<std::string, double> temps = LanceEtMesure(argc, argv);
    const auto t = [&](const char* nom) { return temps[nom]; };
    if (t("BM_LectureEtEcritureSimples") > 0 && t("BM_UneEcritureParSauvegarde") > 0) {
        RapportRatio("one save / plain read and write",
                     t("BM_UneEcritureParSauvegarde") / t("BM_LectureEtEcritureSimples"),
                     "the settings object finds each line of the file and keeps it to write it "
                     "back byte for byte, which a plain copy need not; both times include the "
                     "flush of 20 MB to a disk other programs share");
        std::printf("one rewrite per key / one save: %.1f (how the writer worked before)\n",
                    t("BM_UneEcritureParCle/iterations:2") / t("BM_UneEcritureParSauvegarde"));
    }
    return 0;
}
