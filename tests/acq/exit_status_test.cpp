/*
 * Runs the acquisition tool with many command lines and checks how it ends: its exit status, the
 * start of standard output and a phrase in standard error. Both tests are tables of cases passed
 * to one checking helper. The first varies only the arguments, and there 0 means success, 2 a
 * refused command line and 1 a run that failed. The second starts a simulator inside the test,
 * puts it in a bad state, then has the tool connect to its terminal, so the state must be set
 * before the tool is launched.
 */
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

#include "sim/simulator.h"
#include "tool_process.h"

namespace
{

// The texts are borrowed pointers, so a string built at run time must outlive the table that
// refers to it. An empty expected text accepts any output on that stream.
struct TCasStatut {
    const char* cas;
    QStringList args;
    int statut;
    const char* sortie;  // what standard output starts with
    const char* erreurs; // what standard error holds
};

// The arguments are passed apart from the case because a caller may have to put port options
// before them.
void Verifie(const TCasStatut& c, const QStringList& args)
{
    SCOPED_TRACE(c.cas);
    const TResultatOutil r = Execute(args);
    EXPECT_EQ(r.statut, c.statut) << r.erreurs.toStdString();
    EXPECT_TRUE(r.sortie.startsWith(c.sortie)) << r.sortie.left(200).constData();
    EXPECT_TRUE(r.erreurs.contains(QString::fromUtf8(c.erreurs))) << r.erreurs.toStdString();
}

} // namespace

TEST(OutilStatut, SuccessBadUsageAndAMissingInstrument)
{
    const QString introuvable = testenv::FreshDir("sortie") + "/absent/acquisition.csv";
    // Settings that cannot be read (a folder of that name) are said, with the
    // reason in the tool's language, not taken for missing ones.
    const QString illisibles = testenv::FreshDir("illisible");
    // A folder in place of the file exists but cannot be read as one, whatever the rights of the
    // user running the tests.
    QDir().mkpath(illisibles + "/kovalt.ini");
    const std::string lecture = QStringLiteral("Lecture impossible du fichier %1/kovalt.ini : ")
                                    .arg(illisibles)
                                    .toStdString();
    // The same reason follows a different prefix: identify only reports it and still ends with 0,
    // while measure needs the catalogue and ends with 1.
    const std::string catalogue = "kovalt-acq : Mode multimètre impossible : " + lecture;
    const TCasStatut cas[] = {
        {"help", {"--help"}, 0, "Utilisation : kovalt-acq", ""},
        {"identified",
         {"--simulate", "mtx2", "identify"},
         0,
         "KOVALT,MTX3352,SN012357,V1.03\nMTX3352 : famille MTX, 2 voies\n",
         ""},
        {"no command", {}, 2, "", "kovalt-acq : commande manquante"},
        {"bad option", {"--baud", "1200", "acquire"}, 2, "", "vitesse non proposée : 1200"},
        {"not in the catalogue",
         {"--simulate", "ox2", "measure", "NOPE:1"},
         2,
         "",
         "mesure inconnue du catalogue : NOPE:1 (mesures : FREQ, PER, PHAS, RTIM/RIS"},
        {"no such port",
         {"--port", "/dev/kovalt-absent", "identify"},
         1,
         "",
         "kovalt-acq : Aucune voie série active (/dev/kovalt-absent)\n"},
        {"standard output by its name",
         {"--simulate", "ox2", "--baud", "57600", "acquire", "-o", "/dev/stdout"},
         0,
         "Kovalt ",
         ""},
        {"unreadable settings",
         {"--settings", illisibles, "--simulate", "ox2", "identify"},
         0,
         "KOVALT,OX8050",
         lecture.c_str()},
        {"unreadable catalogue",
         {"--settings", illisibles, "--simulate", "ox2", "measure", "FREQ:1"},
         1,
         "",
         catalogue.c_str()},
        {"no device behind the number",
         {"--port", "COM99", "identify"},
         1,
         "",
         "kovalt-acq : Aucune voie série active (COM99 : aucun périphérique, voir la section "
         "[Ports] de kovalt.ini)\n"},
        {"a path that is no line",
         {"--port", "/dev/null", "identify"},
         1,
         "",
         "kovalt-acq : Problème voie série sur /dev/null\n"},
        {"file not writable",
         {"--simulate", "ox2", "--baud", "57600", "acquire", "-o", introuvable},
         1,
         "",
         "Enregistrement impossible dans le fichier"},
    };
    for (const TCasStatut& c : cas) Verifie(c, c.args);
    EXPECT_FALSE(QFile::exists(introuvable));
}

// What the window would put in a box ends the tool with status 1 and the
// same words; nothing is written when no channel was read.
TEST(OutilStatut, AnInstrumentThatFailsSaysWhy)
{
    const QString fichier = testenv::FreshDir("echec") + "/acquisition.csv";
    const struct {
        TCasStatut attendu;
        sim::Model modele;
        std::function<void(sim::Simulator&)> prepare;
    } cas[] = {
        {{"silent", {"identify"}, 1, "", "kovalt-acq : Oscilloscope non détecté sur /dev/pts/"},
         sim::Model::MTX2,
         [](sim::Simulator& s) {
             sim::Faults f;
             f.silent = true;
             s.SetFaults(f);
         }},
        {{"uncalibrated",
          {"acquire", "-o", fichier},
          1,
          "",
          "Non calibrage, éteindre voyant UNCAL"},
         sim::Model::OX2,
         [](sim::Simulator& s) {
             // The whole state is read, changed in one place and set again, so the rest stays as
             // the simulator had it.
             sim::InstrumentState e = s.GetState();
             e.uncalibrated[1] = true;
             s.SetState(e);
         }},
        {{"unreadable blocks", {"acquire", "-o", fichier}, 1, "", "Lecture de CH2 abandonnée : "},
         sim::Model::MTX2,
         [](sim::Simulator& s) {
             sim::Faults f;
             f.blockBadLength = true;
             s.SetFaults(f);
         }},
    };
    for (const auto& c : cas) {
        // A new simulator for each case keeps one case's fault out of the next.
        sim::Simulator instrument(c.modele, 57600);
        instrument.Start();
        c.prepare(instrument);
        // The terminal's path is known only once the simulator exists, so the options are added
        // here, before the command: --port, its path, --baud 57600, then for instance identify.
        Verifie(c.attendu, QStringList{"--port", QString::fromStdString(instrument.TtyPath()),
                                       "--baud", "57600"} +
                               c.attendu.args);
        EXPECT_FALSE(QFile::exists(fichier)) << c.attendu.cas;
    }
}
