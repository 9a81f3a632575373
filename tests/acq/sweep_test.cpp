// kovalt-acq sweep on a simulated pair, the one --simulate brings or the
// test's own: the CSV, the failed points and the statuses.

#include <csignal>
#include <gtest/gtest.h>

#include "sim/generator_simulator.h"
#include "sim/simulator.h"
#include "tool_process.h"

namespace
{

// The rows of a CSV, its header first.
QList<QByteArray> Lignes(const QByteArray& csv)
{
    QList<QByteArray> l = csv.split('\n');
    if (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
    return l;
}

} // namespace

// With the shipped set-up, under the user's locale: a header f_gen and the
// active channels' names, one row per point with decimal points, the
// generator's frequency beside the one the scope measured.
TEST(OutilBalayage, WritesOneCsvRowPerPointWithTheSetUpsChannels)
{
    const QString fichier = testenv::FreshDir("balayage") + "/bode.csv";
    const TResultatOutil r =
        Execute({"--simulate", "mtx2", "sweep", "--from", "300", "--to", "3k", "--per-decade", "5",
                 "--settle", "20", "--config", KOVALT_SOURCE "/app/kovalt.KV", "-o", fichier},
                LocaleFrancaise());
    ASSERT_EQ(r.statut, 0) << r.erreurs.toStdString();
    EXPECT_TRUE(r.erreurs.isEmpty()) << r.erreurs.toStdString();
    const QList<QByteArray> lignes = Lignes(testenv::ReadFile(fichier));
    ASSERT_EQ(lignes.size(), 7);
    EXPECT_EQ(lignes[0], "f_gen,f,Ve,Vs,\xE2\x80\xA6"); // "…", the phase, in UTF-8
    EXPECT_TRUE(lignes[1].startsWith("300,300,0.3536,")) << lignes[1].constData();
    EXPECT_TRUE(lignes[3].startsWith("753.5659295,753.6,")) << lignes[3].constData();
    EXPECT_TRUE(lignes[6].startsWith("3000,3000,")) << lignes[6].constData();
    for (const QByteArray& l : lignes.mid(1)) EXPECT_EQ(l.count(','), 4) << l.constData();
}

// A point that cannot be read is said and left out, and the run ends with
// status 1: here a set-up reading CH3 of a two-channel scope, which does
// not answer.
TEST(OutilBalayage, AFailedPointIsNamedLeftOutAndFailsTheRun)
{
    const QString dossier = testenv::FreshDir("balayage");
    testenv::WriteFile(dossier + "/ch3.kv",
                       "[Voie1]\r\nActive=1\r\nNum\xE9ro=3\r\n[Voie2]\r\nActive=0\r\n");
    const TResultatOutil r = Execute({"--simulate", "mtx2", "sweep", "--from", "1k", "--to", "1k",
                                      "--settle", "0", "--config", dossier + "/ch3.kv"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_TRUE(r.erreurs.contains(QString::fromUtf8(
        "Point 1/1 (f = 1 kHz) non enregistré : l'oscilloscope ne répond pas à « MEAS:AC? INT3 »")))
        << r.erreurs.toStdString();
    EXPECT_TRUE(r.erreurs.contains(QString::fromUtf8("Balayage terminé : 0 point enregistré")))
        << r.erreurs.toStdString();
    EXPECT_EQ(r.sortie, "f_gen,f,Ve\n");
}

// SIGTERM during a settling wait ends the sweep at once, writes what was
// recorded and exits as a shell reports that signal; a bad plan is bad usage.
// The pair is the test's own here, reached by its ports as a user's would be.
TEST(OutilBalayage, AStopSignalEndsTheSweepAndABadPlanIsBadUsage)
{
    sim::Simulator scope(sim::Model::MTX2, 57600);
    sim::GeneratorSimulator generateur(sim::GeneratorFamily::Scpi);
    scope.Start();
    generateur.Start();
    scope.ConnectGenerator(generateur.Signal());
    QProcess outil;
    Demarre(outil,
            {"--port", QString::fromStdString(scope.TtyPath()), "--baud", "57600", "sweep",
             "--generator", "scpi", "--generator-port",
             QString::fromStdString(generateur.TtyPath()), "--generator-baud", "115200", "--from",
             "100", "--to", "1k", "--settle", "20000"},
            "C.UTF-8");
    ASSERT_TRUE(outil.waitForStarted());
    // Set up (14 commands), then the first frequency, its error queue and
    // its read-back: the first point is settling.
    ASSERT_TRUE(generateur.WaitForCommands(17, 10000));
    EXPECT_EQ(generateur.Commands()[14], "FREQ 100");
    ::kill(pid_t(outil.processId()), SIGTERM);
    const TResultatOutil r = Resultat(outil, 10000);
    EXPECT_EQ(r.statut, 128 + SIGTERM) << r.erreurs.toStdString();
    EXPECT_TRUE(r.erreurs.contains(QString::fromUtf8("Balayage arrêté par l'utilisateur")))
        << r.erreurs.toStdString();
    EXPECT_TRUE(r.sortie.startsWith("f_gen,")) << r.sortie.constData();
    EXPECT_EQ(r.sortie.count('\n'), 1) << "no point: the first was settling";
    EXPECT_EQ(generateur.Setting().frequencyHz, 100) << "the generator keeps its frequency";

    const TResultatOutil refus = Execute(
        {"--simulate", "mtx2", "sweep", "--from", "1", "--to", "1e12", "--per-decade", "50"});
    EXPECT_EQ(refus.statut, 2);
    EXPECT_TRUE(refus.erreurs.contains(QString::fromUtf8("le tableau en garde 256 au plus")));
}
