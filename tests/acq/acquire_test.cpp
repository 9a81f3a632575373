#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

#include "app/main_window.h"
#include "platform/com_ports.h"
#include "platform/own_files.h"
#include "sim/demo.h"
#include "support/program_windows.h"
#include "tool_process.h"
#include "util/cp1252.h"
#include "util/decimal_separator.h"

namespace
{

// The lines of a table file "Enregistrer" wrote, split at its tabs (every
// value is followed by one), with the point as decimal separator.
QList<QStringList> LignesTableau(const QString& fichier)
{
    QList<QStringList> lignes;
    for (const QString& l : FromCp1252(testenv::ReadFile(fichier)).split(QStringLiteral("\r\n"))) {
        QStringList valeurs = l.split(u'\t');
        if (valeurs.size() > 1) valeurs.removeLast();
        for (QString& v : valeurs) v.replace(DecimalSeparator(), u'.');
        lignes << valeurs;
    }
    return lignes;
}

QList<QStringList> LignesCsv(const QByteArray& csv)
{
    QList<QStringList> lignes;
    for (const QString& l : QString::fromUtf8(csv).split(u'\n')) lignes << l.split(u',');
    return lignes;
}

// The window's acquisition of instrument, saved by "Enregistrer" under fichier.
void EnregistreDepuisLaFenetre(sim::Simulator& instrument, const QString& fichier,
                               QStringList& messages)
{
    // The window's own settings, with the catalogue its windows want.
    ReglagesAvecCatalogue(testenv::ReadFile(SettingsFilePath()));
    TFenetres f;
    TOscilloForm& form = f.OscilloForm;
    form.VoieSerie.SetPorts(TComPortTable({{1, QString::fromStdString(instrument.TtyPath())}}));
    form.MontreMessage = [&](const QString& m) { messages << m; };
    form.VoieSerie.SetComNumber(1);
    form.VoieSerie.SetBaud(57600);
    form.connexion.ConnecteOscillo();
    form.EnregistreBtnClick();
    if (form.acquisition.AcqFaite()) form.SaveData(fichier);
    form.VoieSerie.SetOpen(false);
}

bool Attend(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms) return false;
        QThread::msleep(10);
    }
    return true;
}

qsizetype Position(const std::vector<std::string>& log, const std::string& commande)
{
    const auto it = std::find(log.begin(), log.end(), commande);
    return it == log.end() ? -1 : it - log.begin();
}

// Standard error of a tool run as a user may have it: read by the test, a
// terminal, or a pipe into another program. Coupe() takes the terminal or
// the pipe's reader away, as closing a terminal does.
class TErreurs
{
public:
    enum TGenre { eLues, eTerminal, eTube };

    TErreurs(TGenre genre, QProcess& outil)
    {
        if (genre == eTerminal) {
            lecture_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
            if (lecture_ >= 0 && ::grantpt(lecture_) == 0 && ::unlockpt(lecture_) == 0)
                ecriture_ = ::open(::ptsname(lecture_), O_RDWR | O_NOCTTY | O_CLOEXEC);
        } else if (genre == eTube) {
            int tube[2];
            if (::pipe2(tube, O_CLOEXEC | O_NONBLOCK) == 0) {
                lecture_ = tube[0];
                ecriture_ = tube[1];
            }
        }
        if (ecriture_ >= 0)
            outil.setChildProcessModifier([fd = ecriture_] { ::dup2(fd, STDERR_FILENO); });
    }
    ~TErreurs() { Coupe(); }
    TErreurs(const TErreurs&) = delete;
    TErreurs& operator=(const TErreurs&) = delete;

    // Reads what came, so the tool never waits on a full terminal.
    void Draine()
    {
        char octets[4096];
        while (lecture_ >= 0 && ::read(lecture_, octets, sizeof octets) > 0) {
        }
    }

    void Coupe()
    {
        for (int* fd : {&lecture_, &ecriture_})
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
    }

private:
    int lecture_ = -1;
    int ecriture_ = -1;
};

} // namespace

// The command users script: its CSV is the window's "Enregistrer" of the
// same acquisition, value for value, and keeps its point on a French desktop.
TEST(OutilAcquisition, TheCsvIsTheWindowsSaveValueForValue)
{
    QProcess outil;
    Demarre(outil,
            {"--simulate", "mtx4", "--baud", "57600", "acquire", "--format", "csv", "-o", "-"},
            LocaleFrancaise());

    // Meanwhile the window, on the same simulated instrument sending faster.
    const auto instrument = sim::DemoInstrument(sim::Model::MTX4);
    instrument->SetBaud(1000000);
    const QString fichier = testenv::FreshDir("fenetre") + "/acquisition.txt";
    QStringList messages;
    EnregistreDepuisLaFenetre(*instrument, fichier, messages);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    const QList<QStringList> fenetre = LignesTableau(fichier);

    const TResultatOutil r = Resultat(outil, 60000);
    ASSERT_EQ(r.statut, 0) << r.erreurs.toStdString();
    EXPECT_EQ(r.erreurs, ""); // not a terminal: no progress bar
    const QList<QStringList> csv = LignesCsv(r.sortie);

    // 4 999 samples; files have always left the last one out.
    ASSERT_EQ(fenetre.size(), 4 + 4998 + 1); // title, names, units, meanings, rows, last line end
    ASSERT_EQ(csv.size(), 1 + 4998 + 1);
    EXPECT_EQ(fenetre[0], QStringList{"Kovalt MTX3354"});
    EXPECT_EQ(csv[0], fenetre[1]);
    EXPECT_EQ(csv[0], (QStringList{"t", "V1", "V2", "V3", "V4"})) << "the names of fresh settings";
    for (int i = 0; i < 4998; ++i) ASSERT_EQ(csv[1 + i], fenetre[4 + i]) << "rangée " << i;
    EXPECT_EQ(csv.last(), QStringList{""});
    EXPECT_TRUE(r.sortie.contains('.'));
}

// The two forms of "Enregistrer" follow the user's separator unless told
// otherwise; the CSV never does.
TEST(OutilAcquisition, TheTablesFollowTheUsersSeparatorAndTheCsvKeepsThePoint)
{
    if (!LocaleInstallee("fr_FR.UTF-8")) GTEST_SKIP() << "locale fr_FR.UTF-8 absente";
    const QStringList debut = {"--simulate", "ox2", "--baud", "57600", "acquire"};
    QProcess txt, point, rw3, csv;
    Demarre(txt, debut + QStringList{"--format", "txt"}, "fr_FR.UTF-8");
    Demarre(point, debut + QStringList{"--format", "txt", "--decimal", "."}, "fr_FR.UTF-8");
    Demarre(rw3, debut + QStringList{"--format", "rw3"}, "fr_FR.UTF-8");
    Demarre(csv, debut, "fr_FR.UTF-8");
    const TResultatOutil rTxt = Resultat(txt, 30000), rPoint = Resultat(point, 30000),
                         rRw3 = Resultat(rw3, 30000), rCsv = Resultat(csv, 30000);
    for (const TResultatOutil* r : {&rTxt, &rPoint, &rRw3, &rCsv})
        ASSERT_EQ(r->statut, 0) << r->erreurs.toStdString();

    const QList<QByteArray> virgule = rTxt.sortie.split('\n');
    ASSERT_EQ(virgule.size(), 4 + 2499 + 1);
    EXPECT_EQ(virgule[0], "Kovalt KOVALT,OX8050,SN012357,V2.1\r");
    EXPECT_EQ(virgule[1], "t\tV1\tV2\t\r");
    // The title names the instrument, commas included.
    const qsizetype titre = rTxt.sortie.indexOf('\n');
    EXPECT_EQ(rPoint.sortie.mid(titre), rTxt.sortie.mid(titre).replace(',', '.'));
    EXPECT_GT(rTxt.sortie.count(','), 2499);
    EXPECT_TRUE(rRw3.sortie.startsWith("ORBITANE TRACELIA WINDOWS 1.0\r\n\xA3"
                                       "3 NOM VAR\r\n"));
    EXPECT_TRUE(rRw3.sortie.contains("\r\n&2499 VALEUR VAR\r\n"));
    const QList<QStringList> lignesCsv = LignesCsv(rCsv.sortie);
    ASSERT_EQ(lignesCsv.size(), 1 + 2499 + 1);
    for (int i = 0; i < 2499; ++i) {
        QStringList tableau = QString::fromLatin1(virgule[4 + i]).chopped(1).split(u'\t');
        tableau.removeLast();
        for (QString& v : tableau) v.replace(u',', u'.');
        ASSERT_EQ(lignesCsv[1 + i], tableau) << "rangée " << i;
    }
}

// The names and meanings the window keeps in the settings head the tool's
// files and CSV as they head the window's own save, by the same rule.
TEST(OutilAcquisition, TheNamesKeptInTheSettingsHeadItsFilesAsTheWindowsSave)
{
    const QString reglages = testenv::FreshDir("reglages");
    testenv::WriteFile(reglages + "/kovalt.ini", "[Voie1]\r\nNom=Ue\r\nSignif=tension d'entrée\r\n"
                                                 "[Voie2]\r\nNom=Ue\r\nSignif=\r\n");
    const QStringList debut = {"--settings", reglages, "--simulate", "ox2",
                               "--baud",     "57600",  "acquire"};
    QProcess rw3, csv;
    Demarre(rw3, debut + QStringList{"--format", "rw3", "-o", "-"}, "C.UTF-8");
    Demarre(csv, debut + QStringList{"--format", "csv", "-o", "-"}, "C.UTF-8");
    const TResultatOutil rRw3 = Resultat(rw3, 30000), rCsv = Resultat(csv, 30000);
    ASSERT_EQ(rRw3.statut, 0) << rRw3.erreurs.toStdString();
    ASSERT_EQ(rCsv.statut, 0) << rCsv.erreurs.toStdString();

    const QString entete =
        QStringLiteral("£3 NOM VAR\r\nt\r\nUe\r\nUe2\r\n£3 UNITE VAR\r\ns\r\nV\r\nV\r\n"
                       "£3 SIGNIF VAR\r\ntemps\r\ntension d'entrée\r\n\r\n");
    EXPECT_TRUE(FromCp1252(rRw3.sortie).contains(entete)) << rRw3.sortie.left(120).constData();
    EXPECT_TRUE(rCsv.sortie.startsWith("t,Ue,Ue2\n")) << rCsv.sortie.left(40).constData();

    // The window started on the same settings saves the same header.
    SetSettingsFolder(reglages);
    const auto instrument = sim::DemoInstrument(sim::Model::OX2);
    instrument->SetBaud(1000000);
    const QString fichier = reglages + "/fenetre.rw3";
    QStringList messages;
    EnregistreDepuisLaFenetre(*instrument, fichier, messages);
    SetSettingsFolder({});
    EXPECT_TRUE(FromCp1252(testenv::ReadFile(fichier)).contains(entete));
}

// A stop signal during CH2 ends CH2 as Stop does, reads no channel after
// it, puts the instrument back as it was found (keyboard unlocked, running
// again) and keeps CH1, with the status a shell gives that signal. Closing
// the terminal sends SIGHUP, when standard error may be gone already: the
// terminal itself, or the "tee" of "2>&1 | tee" that died with it.
TEST(OutilAcquisition, AStopSignalEndsTheChannelAndRestoresTheInstrument)
{
    struct TCas {
        const char* cas;
        int signal;
        sim::Model modele;
        int vitesse;
        const char* voie2; // CH2's trace request
        int lignes;        // rows of CH1 kept
        TErreurs::TGenre erreurs;
        std::unique_ptr<sim::Simulator> instrument{};
        std::unique_ptr<TErreurs> sortieErreurs{};
        QString fichier{};
        std::unique_ptr<QProcess> outil{};
        std::size_t avant = 0; // bytes sent when CH2 was asked for; 0 before
        bool envoye = false;
    } cas[] = {
        {"Ctrl+C", SIGINT, sim::Model::MTX4, 57600, "TRAC? INT2", 4998, TErreurs::eLues},
        {"SIGTERM", SIGTERM, sim::Model::OX4, 9600, "TRAC? S2", 2499, TErreurs::eLues},
        {"terminal closed", SIGHUP, sim::Model::OX4, 9600, "TRAC? S2", 2499, TErreurs::eTerminal},
        {"reader of the terminal's pipe gone", SIGHUP, sim::Model::OX2, 9600, "TRAC? S2", 2499,
         TErreurs::eTube},
    };
    // All at once, each signalled once its CH2 is well under way.
    for (TCas& c : cas) {
        c.instrument = std::make_unique<sim::Simulator>(c.modele, c.vitesse);
        c.instrument->Start();
        c.fichier = testenv::FreshDir("signal") + "/acquisition.csv";
        c.outil = std::make_unique<QProcess>();
        c.sortieErreurs = std::make_unique<TErreurs>(c.erreurs, *c.outil);
        Demarre(*c.outil,
                {"--port", QString::fromStdString(c.instrument->TtyPath()), "--baud",
                 QString::number(c.vitesse), "acquire", "-o", c.fichier},
                "C.UTF-8");
        ASSERT_TRUE(c.outil->waitForStarted()) << c.cas;
    }
    ASSERT_TRUE(Attend(
        [&] {
            bool tous = true;
            for (TCas& c : cas) {
                c.sortieErreurs->Draine();
                if (c.envoye) continue;
                tous = false;
                if (c.avant == 0 && Position(c.instrument->Commands(), c.voie2) >= 0)
                    c.avant = c.instrument->BytesSent();
                if (c.avant == 0 || c.instrument->BytesSent() < c.avant + 500) continue;
                c.sortieErreurs->Coupe();
                ::kill(pid_t(c.outil->processId()), c.signal);
                c.envoye = true;
            }
            return tous;
        },
        30000));

    for (TCas& c : cas) {
        SCOPED_TRACE(c.cas);
        const TResultatOutil r = Resultat(*c.outil, 20000);
        EXPECT_EQ(r.statut, 128 + c.signal) << r.erreurs.toStdString();
        if (c.erreurs == TErreurs::eLues) {
            EXPECT_EQ(r.erreurs, "kovalt-acq : Acquisition arrêtée par l'utilisateur\n");
        }
        const auto log = c.instrument->Commands();
        const qsizetype ch2 = Position(log, c.voie2);
        for (qsizetype i = ch2 + 1; i < qsizetype(log.size()); ++i)
            EXPECT_NE(log[std::size_t(i)].rfind("TRAC?", 0), 0u) << log[std::size_t(i)];
        const sim::InstrumentState e = c.instrument->GetState();
        EXPECT_FALSE(e.keyboardLocked);
        EXPECT_TRUE(e.continuousRun);
        EXPECT_TRUE(e.triggerRunning);
        const QByteArray csv = testenv::ReadFile(c.fichier);
        EXPECT_TRUE(csv.startsWith("t,V1\n")) << csv.left(40).constData();
        EXPECT_EQ(csv.count('\n'), 1 + c.lignes);
    }
}

// A series on one open line: one identification, each acquisition to its
// own data file and figure, the figure drawn without a display.
TEST(OutilAcquisition, ASeriesWritesEachAcquisitionAndItsFigure)
{
    sim::Simulator instrument(sim::Model::OX2, 57600);
    instrument.Start();
    const QString dossier = testenv::FreshDir("serie");
    QProcess outil;
    Demarre(outil,
            {"--port", QString::fromStdString(instrument.TtyPath()), "--baud", "57600", "acquire",
             "--repeat", "2", "-o", dossier + "/traces-%03d.csv", "--image",
             dossier + "/traces-%03d.png"},
            "C.UTF-8");
    const TResultatOutil r = Resultat(outil, 60000);
    ASSERT_EQ(r.statut, 0) << r.erreurs.toStdString();
    const auto log = instrument.Commands();
    EXPECT_EQ(std::count(log.begin(), log.end(), "*IDN?"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "TRAC? S1"), 2);
    for (const char* n : {"001", "002"}) {
        const QString base = dossier + "/traces-" + n;
        EXPECT_TRUE(testenv::ReadFile(base + ".csv").startsWith("t,V1,V2\n"));
        EXPECT_EQ(QImage(base + ".png").size(), QSize(1920, 1200));
    }
    EXPECT_TRUE(r.erreurs.contains(QStringLiteral("acquisition 2 sur 2")))
        << r.erreurs.toStdString();
}

// A channel whose block holds no sample fails like any other: the tool says
// so, writes the channels it read and ends with status 1.
TEST(OutilAcquisition, AnEmptyChannelIsLeftOutAndTheToolFails)
{
    sim::Simulator instrument(sim::Model::OX2, 57600);
    instrument.Start();
    sim::Faults f;
    f.blockChannel = 2;
    f.blockEmpty = 1;
    instrument.SetFaults(f);
    const TResultatOutil r = Execute({"--port", QString::fromStdString(instrument.TtyPath()),
                                      "--baud", "57600", "acquire", "--format", "csv"});
    EXPECT_EQ(r.statut, 1) << r.erreurs.toStdString();
    EXPECT_EQ(r.erreurs, "kovalt-acq : Bloc vide reçu pour CH2\n");
    EXPECT_TRUE(r.sortie.startsWith("t,V1\n")) << r.sortie.left(40).constData();
    EXPECT_EQ(r.sortie.count('\n'), 1 + 2499);
}
