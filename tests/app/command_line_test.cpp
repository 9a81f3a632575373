/*
 * Tests the command line at two levels. The first test runs the real programs as child processes
 * through Lance and looks at exit status, standard output and standard error. The second calls
 * LitOptionsProgramme directly and looks at the options it returns. In the first, status 2 goes
 * with a bad command line, 1 with a display that is absent or cannot be opened, and 0 with --help
 * and --version.
 */
#include <QProcess>
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace
{

struct TSortie {
    int statut = -1; // -1: killed by a signal (an abort) or still running
    QString sortie, erreurs;
};

// One of the programs run as from a shell; display: the DISPLAY it sees,
// none when null (nor WAYLAND_DISPLAY, nor a platform asked for).
TSortie Lance(const char* programme, const QStringList& args, const char* display)
{
    // The child gets a copy of the environment, so the display settings of the test program itself
    // stay as they are. Without the removals, the result would depend on the desktop or the Qt
    // platform the tests run under.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* nom : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(nom);
    if (display) env.insert("DISPLAY", display);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(programme, args);
    TSortie s;
    // False after 20 seconds, or when the program could not be started. The result then keeps
    // status -1 and empty texts, which matches no row of the table.
    if (!p.waitForFinished(20000)) {
        p.kill();
        // Waits for the killed process to end, so that the QProcess is not destroyed while its
        // child still runs.
        p.waitForFinished();
        return s;
    }
    // An exit code means something only after a normal exit; after a crash the status stays -1.
    if (p.exitStatus() == QProcess::NormalExit) s.statut = p.exitCode();
    s.sortie = QString::fromUtf8(p.readAllStandardOutput());
    s.erreurs = QString::fromUtf8(p.readAllStandardError());
    return s;
}

} // namespace

// A bad command line is said, with the usage, before any window: no display
// is needed for it, nor for --help and --version. Without a display the
// program says so in French instead of aborting. Every tool's usage is French.
TEST(LigneDeCommande, EveryProgramSaysWhatIsWrongWithoutADisplay)
{
    // A null display removes the variable. The row with ":4097" names a display that is expected
    // not to exist, to tell "no display" from "display that does not open".
    const struct {
        const char* programme;
        QStringList args;
        const char* display;
        int statut;
        const char* sortie;  // what standard output starts with
        const char* erreurs; // what standard error holds
    } cas[] = {
        {KOVALT_PROGRAM,
         {"--bogus"},
         nullptr,
         2,
         "",
         "kovalt : option inconnue : --bogus\n"
         "Utilisation : kovalt ["},
        {KOVALT_PROGRAM, {"-V"}, nullptr, 2, "", "kovalt : option inconnue : -V\nUtilisation :"},
        {KOVALT_PROGRAM, {"--simulate", "ox9"}, nullptr, 2, "", "modèle simulé inconnu : ox9"},
        {KOVALT_PROGRAM, {"--settings"}, nullptr, 2, "", "l'option --settings attend une valeur"},
        {KOVALT_PROGRAM, {"--baud", "1200"}, nullptr, 2, "", "vitesse non proposée : 1200"},
        {KOVALT_PROGRAM, {"--version"}, nullptr, 0, "kovalt 3.", ""},
        {KOVALT_PROGRAM, {"--help"}, nullptr, 0, "Utilisation : kovalt [options]", ""},
        {KOVALT_PROGRAM, {}, nullptr, 1, "", "kovalt : aucun affichage"},
        {KOVALT_PROGRAM,
         {"--start-only"},
         ":4097",
         1,
         "",
         "kovalt : impossible d'ouvrir l'affichage"},
        {KOVALT_SIM, {"--version"}, nullptr, 0, "kovalt-sim 3.", ""},
        {KOVALT_SIM, {"--help"}, nullptr, 0, "Utilisation : kovalt-sim", ""},
        {KOVALT_SIM, {"--bogus"}, nullptr, 2, "", "Utilisation : kovalt-sim"},
        {KOVALT_ACQ, {"--help"}, nullptr, 0, "Utilisation : kovalt-acq", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.programme, c.args.join(u' ')).toStdString());
        const TSortie s = Lance(c.programme, c.args, c.display);
        EXPECT_EQ(s.statut, c.statut) << s.erreurs.toStdString();
        // Only the start is compared, so the version rows hold for a whole 3.x series. An empty
        // text here, or in erreurs below, is met by whatever was printed.
        const QString debut = QString::fromUtf8(c.sortie);
        EXPECT_EQ(s.sortie.left(debut.size()), debut);
        EXPECT_TRUE(s.erreurs.contains(QString::fromUtf8(c.erreurs))) << s.erreurs.toStdString();
    }
}

TEST(LigneDeCommande, ReadsWhatItIsGiven)
{
    // An empty std::optional stands for an option that was not given or not accepted. "--simulate"
    // alone means MTX4, also when another option follows: "--settings" is not taken for a model
    // name. The rows with "OX2" and "=ox6" show that case does not matter and that both ways of
    // giving a value work.
    const struct {
        QStringList args;
        std::optional<sim::Model> simule;
        std::optional<qint32> vitesse;
        const char* reglages;
        const char* erreur;
    } cas[] = {
        {{"--simulate"}, sim::Model::MTX4, {}, "", ""},
        {{"--simulate", "--settings", "/tmp/d"}, sim::Model::MTX4, {}, "/tmp/d", ""},
        {{"--simulate", "OX2", "--baud", "19200"}, sim::Model::OX2, 19200, "", ""},
        {{"--simulate=ox6", "--settings=/tmp/d", "--baud=9600"},
         sim::Model::OX6,
         9600,
         "/tmp/d",
         ""},
        {{"--simulate=", "--settings=/tmp/d"}, {}, {}, "/tmp/d", "modèle simulé inconnu : "},
        {{"essai.txt", "--bogus"}, {}, {}, "", "option inconnue : --bogus"},
        {{"a.txt", "b.txt"}, {}, {}, "", "argument en trop : b.txt"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const TOptionsProgramme o = LitOptionsProgramme(c.args);
        EXPECT_EQ(o.simule, c.simule);
        EXPECT_EQ(o.vitesse, c.vitesse);
        EXPECT_EQ(o.reglages, c.reglages);
        const QString erreur = QString::fromUtf8(c.erreur);
        // Compares the start only, since a message may go on after the part given in the row.
        EXPECT_EQ(o.erreur.left(erreur.size()), erreur);
        // An empty expected text would match whatever the error is in the line above; this one
        // makes sure that an error is there exactly when the row names one.
        EXPECT_EQ(o.erreur.isEmpty(), *c.erreur == 0) << o.erreur.toStdString();
    }
    // Here the word after "--simulate" is a model, so the next one is left as the file to open.
    EXPECT_EQ(LitOptionsProgramme({"--simulate", "ox2", "mesure.rw3"}).fichier, "mesure.rw3");
    EXPECT_TRUE(LitOptionsProgramme({"--start-only"}).demarrageSeul);
    EXPECT_TRUE(LitOptionsProgramme({"-h"}).aide);
}
