#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

#include "app/running_copy.h"
#include "app/windows.h"
#include "display/ui/traces_window.h"
#include "platform/com_ports.h"
#include "platform/dde/folder.h"
#include "platform/dde/server.h"
#include "platform/message_loop.h"
#include "platform/own_files.h"
#include "support/program_windows.h"
#include "support/test_env.h"
#include "util/program_path.h"

namespace
{

bool Attend(const std::function<bool()>& condition, int ms)
{
    const QDeadlineTimer fin(ms);
    while (!condition()) {
        if (fin.hasExpired()) return false;
        WaitMessage(QDeadlineTimer(50));
    }
    return true;
}

} // namespace

// A second start finds the first one on the program's command service. With
// the same settings file, whatever path names it, the first is asked to
// bring its window forward, once; with other settings it is left alone; with
// none serving nothing is found.
TEST(CopieEnMarche, TheCopyWithTheSameSettingsIsBroughtForward)
{
    const QString dossier = testenv::FreshDir("reglages");
    const QString lien = testenv::FreshDir("lien") + "/vers-reglages";
    ASSERT_TRUE(QFile::link(dossier, lien));
    const QString autre = testenv::FreshDir("autres");

    TServeurDDE premier; // the first copy, with its settings in dossier
    ASSERT_TRUE(premier.Open(ProgramServiceName(), "ServeurDDE"));
    QStringList recus;
    premier.OnExecuteMacro = [&](const QStringList& lignes, bool) { recus << lignes; };
    SetSettingsFolder(dossier);
    AnnonceReglages();

    const struct {
        const char* cas;
        QString reglages;
        TCopie etat;
        QStringList recus;
    } cas[] = {
        {"same folder", dossier, cpAmenee, {"FOCUS"}},
        {"same folder through a link", lien, cpAmenee, {"FOCUS"}},
        {"other settings", autre, cpAutresReglages, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        recus.clear();
        SetSettingsFolder(c.reglages);
        const TCopieEnMarche copie = AmeneCopieEnMarche();
        EXPECT_EQ(copie.etat, c.etat);
        const QDeadlineTimer fin(2000);
        while (recus.size() < c.recus.size() && !fin.hasExpired()) WaitMessage(fin);
        ProcessMessages(); // and nothing more
        EXPECT_EQ(recus, c.recus);
        if (c.etat == cpAutresReglages) {
            EXPECT_EQ(copie.reglages, QDir(dossier).canonicalPath() + "/kovalt.ini");
        }
    }
    premier.Close();
    EXPECT_EQ(AmeneCopieEnMarche().etat, cpAucune);
    SetSettingsFolder({});
}

// As a user starts it twice: the second start with the same settings brings
// the first window forward and ends at once; one with settings of its own
// runs on beside it, and says that the host will not reach it.
TEST(CopieEnMarche, ASecondStartEndsUnlessItsSettingsAreItsOwn)
{
    const QString programme =
        testenv::PrivateProgram(KOVALT_PROGRAM, KOVALT_SOURCE "/app/kovalt.ini");
    QProcess premier;
    premier.start(programme, {"--simulate", "ox2"});
    ASSERT_TRUE(premier.waitForStarted());
    const QString annonce = ConversationPath("kovalt", "ServeurDDE") + ".reglages";
    ASSERT_TRUE(Attend([&] { return QFile::exists(annonce); }, 10000));

    QProcess second;
    second.start(programme, {"--simulate", "ox2"});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().constData();
    EXPECT_TRUE(second.readAllStandardOutput().contains("kovalt : déjà en marche"));

    const QString autres = testenv::FreshDir("autres");
    QFile::copy(KOVALT_SOURCE "/app/kovalt.ini", autres + "/kovalt.ini");
    QProcess tiers;
    tiers.start(programme, {"--simulate", "ox2", "--settings", autres});
    QByteArray erreurs;
    EXPECT_TRUE(Attend(
        [&] {
            erreurs += tiers.readAllStandardError();
            return erreurs.contains("kovalt : un autre kovalt");
        },
        10000))
        << erreurs.constData();
    EXPECT_EQ(tiers.state(), QProcess::Running);
    for (QProcess* p : {&tiers, &premier}) {
        EXPECT_EQ(p->state(), QProcess::Running);
        p->terminate();
        p->waitForFinished(5000);
    }
}

// What the second start sends must bring the window back even from the task
// bar: a minimized window takes no focus.
TEST(CopieEnMarche, FocusBringsAMinimizedWindowBack)
{
    SetComPortTable({}); // no instrument: the first activation's box is recorded
    SetProgramFilePath(testenv::FreshDir("prog") + "/kovalt");
    ReglagesAvecCatalogue();
    TFenetres fenetres;
    QStringList messages;
    fenetres.OscilloForm.MontreMessage = [&](const QString& m) { messages << m; };
    fenetres.OscilloForm.showMinimized();
    ProcessMessages();
    ASSERT_TRUE(fenetres.OscilloForm.isMinimized());
    fenetres.FormDDE.ServeurDDEExecuteMacro({"FOCUS"});
    ProcessMessages();
    EXPECT_FALSE(fenetres.OscilloForm.isMinimized());
    EXPECT_TRUE(fenetres.OscilloForm.isVisible());
    ClearComPortTable();
    SetProgramFilePath(testenv::Home() + "/prog/kovalt");
}

// A file opened from the file manager while the program runs: the second
// start hands it over and the window already there opens it, whatever
// characters its path holds.
TEST(CopieEnMarche, AFileGivenToASecondStartOpensInTheFirst)
{
    SetComPortTable({});
    SetProgramFilePath(testenv::FreshDir("prog") + "/kovalt");
    ReglagesAvecCatalogue();
    TFenetres fenetres;
    fenetres.OscilloForm.MontreMessage = [](const QString&) {};
    ASSERT_TRUE(fenetres.FormDDE.ServeurDDE.IsOpen());
    const QString fichier = testenv::WriteFile(
        testenv::FreshDir("mesures") + QStringLiteral("/rampe été (1)\nΩ.csv"), "t,V1\n0,1\n1,2\n");

    EXPECT_EQ(AmeneCopieEnMarche(fichier).etat, cpAmenee);
    EXPECT_TRUE(Attend([&] { return fenetres.OscilloForm.TracesForm != nullptr; }, 2000));
    ASSERT_TRUE(fenetres.OscilloForm.TracesForm);
    EXPECT_EQ(fenetres.OscilloForm.TracesForm->windowTitle(),
              QStringLiteral("Traces - rampe été (1)\nΩ.csv"));
    ClearComPortTable();
    SetProgramFilePath(testenv::Home() + "/prog/kovalt");
}
