#include <QAbstractButton>
#include <QButtonGroup>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include "export/ui/host_link_form.h"
#include "export/ui/page_info_dialog.h"
#include "link/link_state.h"
#include "platform/dde/host_lock.h"
#include "platform/registry.h"
#include "recorded_messages.h"
#include "stub_host.h"
#include "support/test_env.h"
#include "wait_until.h"
#include "worked_example.h"

namespace
{

const QString kImpossible = QStringLiteral("Impossible de lancer Tracelia");

// The registry names the stand-in as Tracelia for one test; a host the
// program starts journals there and waits delaiMs before it serves.
class THoteInscrit
{
public:
    // Must be built before the form that is to start the host: the form takes the path when it is
    // made, and a child process inherits the environment as it stands at its launch.
    THoteInscrit(const QString& journal, int delaiMs)
    {
        QProcess::execute(CheminStub(), {"--register"});
        qputenv("TRACELIA_STUB_JOURNAL", journal.toUtf8());
        qputenv("TRACELIA_STUB_DELAY", QByteArray::number(delaiMs));
    }
    ~THoteInscrit()
    {
        // The host goes first, since the form started it and no QProcess here owns it. Emptying
        // the path then gives later tests a machine without Tracelia, which the test of a host not
        // installed requires.
        ArreteHote();
        TRegistry registre;
        registre.OpenKey(QStringLiteral("Software\\Tracelia\\Tracelia"), true);
        registre.WriteString(QStringLiteral("Path"), QString());
        qunsetenv("TRACELIA_STUB_JOURNAL");
        qunsetenv("TRACELIA_STUB_DELAY");
    }
    THoteInscrit(const THoteInscrit&) = delete;
    THoteInscrit& operator=(const THoteInscrit&) = delete;
};

QStringList Macros(const QString& journal)
{
    QStringList m;
    for (const QJsonObject& r : LitJournal(journal)) m.append(r.value("macro").toString());
    return m;
}

bool AttendMacros(const QString& journal, qsizetype n)
{
    // At least n, so that one macro too many does not end in a timeout; callers compare the exact
    // list afterwards to catch it.
    return AttendQue([&] { return Macros(journal).size() >= n; });
}

qint64 Duree(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.elapsed();
}

class HostLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ExempleTravail(graphe);
        etat.IdentiteScope = "KOVALT,OX8042,0,V1.10";
        form.grapheOsc = &graphe;
        form.etat = &etat;
        form.ConstanteDlg = &dlg;
    }
    // The page must be an id known to the group, because button() returns null for any other.
    void Choisit(int page) { dlg.NewPageItems->button(page)->setChecked(true); }
    int Choix() const { return dlg.NewPageItems->checkedId(); }

    QString journal = testenv::FreshDir(QStringLiteral("hote")) + QStringLiteral("/journal");
    TgrapheOsc graphe;
    TEtatLiaison etat;
    TConstanteDlg dlg;
    TFormDDE form;
    // Declared after form, because members are built in this order and the constructor writes into
    // form.
    TMessagesVus messages{form};
};

TEST(HostLock, HeldWhileAHostHoldsIt)
{
    EXPECT_FALSE(HostLockHeld(QStringLiteral("Tracelia")));
    {
        THostLock hote(QStringLiteral("Tracelia"));
        ASSERT_TRUE(hote.Acquire(0));
        EXPECT_TRUE(HostLockHeld(QStringLiteral("Tracelia")));
        // A second object in the same process is refused too. The closing brace destroys both, and
        // the lock must then be free.
        THostLock second(QStringLiteral("Tracelia"));
        EXPECT_FALSE(second.Acquire(50));
    }
    EXPECT_FALSE(HostLockHeld(QStringLiteral("Tracelia")));
}

TEST_F(HostLink, RunningHostGetsOneMacroPerTransferWithoutPause)
{
    TStubHote hote({"--journal", journal});
    ASSERT_TRUE(hote.Pret());
    EXPECT_TRUE(HostLockHeld(QStringLiteral("Tracelia")));

    // Well below one pause of 2000 ms, so the host was reached straight away.
    EXPECT_LT(Duree([&] { form.EnvoieDonneesOsc(true, false); }), 1000);
    ASSERT_TRUE(AttendMacros(journal, 1));
    EXPECT_EQ(Macros(journal), QStringList{"CLIP|LOAD"});
    EXPECT_FALSE(form.ClientDDE.Connected()) << "each transfer closes its conversation";
    EXPECT_EQ(Choix(), TConstanteDlg::kNouvellePage);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("Acquisition par oscillo KOVALT"));

    // The next page: line 2 empty, added to the host's file.
    form.EnvoieDonneesOsc(true, false);
    ASSERT_TRUE(AttendMacros(journal, 2));
    EXPECT_EQ(Macros(journal).last(), "CLIP|ADD");
    EXPECT_EQ(QGuiApplication::clipboard()->text().split("\r\n").value(1), "");

    // A copy without transfer still turns the choice to a new page.
    Choisit(TConstanteDlg::kNouveauFichier);
    // No macro may come from this call: the exact list of four below would show a fifth.
    form.EnvoieDonneesOsc(false, false);
    EXPECT_EQ(Choix(), TConstanteDlg::kNouvellePage);

    // The frequency-response points follow the choice and leave it alone.
    TTableNommee points;
    points.EnTetes = {{"f", "Hz", "fréquence"}};
    points.Valeurs = {[](QString& texte, qint32, QChar) { texte += QStringLiteral("100"); }};
    points.Lignes = 1;
    form.EnvoieDonneesMult(points, true);
    Choisit(TConstanteDlg::kNouveauFichier);
    form.EnvoieDonneesMult(points, true);
    ASSERT_TRUE(AttendMacros(journal, 4));
    EXPECT_EQ(Macros(journal), (QStringList{"CLIP|LOAD", "CLIP|ADD", "CLIP|ADD", "CLIP|LOAD"}));
    EXPECT_EQ(Choix(), TConstanteDlg::kNouveauFichier);
    EXPECT_TRUE(
        QGuiApplication::clipboard()->text().endsWith("f\t\r\nHz\t\r\nfréquence\t\r\n100\t\r\n"));
    EXPECT_TRUE(messages.vus.isEmpty());
    EXPECT_TRUE(form.premiereFois);
}

TEST_F(HostLink, MacroThatCannotBeHandedOverIsReportedAndAnUnknownOrderSendsNothing)
{
    TStubHote hote({"--journal", journal});
    ASSERT_TRUE(hote.Pret());
    form.ClientDDE.SetLink(QStringLiteral("Tracelia"), QStringLiteral("ServeurDDE"));
    ASSERT_TRUE(form.ClientDDE.OpenLink());
    // The conversation is closed although nothing is sent; a journal that holds FOCUS alone
    // afterwards proves it.
    form.EnvoieMacro(static_cast<Tenvoi>(7));
    EXPECT_FALSE(form.ClientDDE.Connected());
    form.Execute(eFocus);
    ASSERT_TRUE(AttendMacros(journal, 1));
    EXPECT_EQ(Macros(journal), QStringList{"FOCUS"});
    EXPECT_TRUE(messages.vus.isEmpty());

    // The host leaves between the opening and the macro.
    ASSERT_TRUE(form.ClientDDE.OpenLink());
    // ArreteHote talks through a client of its own, so the conversation form opened just before is
    // not closed by the test when the host goes.
    ASSERT_TRUE(ArreteHote());
    form.EnvoieMacro(eLoad);
    ASSERT_EQ(messages.vus.size(), 1);
    EXPECT_EQ(messages.vus[0].texte, "Transfert non exécuté");
    EXPECT_EQ(messages.vus[0].titre, "Acquisition avec oscilloscope Kovalt");
    EXPECT_FALSE(form.ClientDDE.Connected());
}

// Waits for real pauses: 2000 ms per transfer.
TEST_F(HostLink, HostNotInstalledCostsTheSecondAttemptAndSaysSoOncePerRun)
{
    ASSERT_TRUE(form.ClientDDE.ServiceApplication.isEmpty());
    const qint64 premier = Duree([&] { form.Execute(eAdd); });
    EXPECT_GE(premier, 2000);
    // One pause fits under 3500 ms, two would take 4000.
    EXPECT_LT(premier, 3500) << "no pause for a host that cannot be started";
    EXPECT_EQ(messages.Textes(), QStringList{kImpossible});
    EXPECT_FALSE(form.premiereFois);
    EXPECT_GE(Duree([&] { form.Execute(eLoad); }), 2000);
    EXPECT_EQ(messages.vus.size(), 1);
}

TEST_F(HostLink, AbsentHostIsStartedFromTheRegistryAndGivenTwoSeconds)
{
    const THoteInscrit inscrit(journal, 0);
    TFormDDE lance; // the path is read when the form is made
    TMessagesVus vus(lance);
    EXPECT_EQ(lance.ClientDDE.ServiceApplication, CheminStub());
    const qint64 duree = Duree([&] { lance.Execute(eLoad); });
    EXPECT_GE(duree, 2000);
    EXPECT_LT(duree, 3900) << "connected at the first attempt";
    ASSERT_TRUE(AttendMacros(journal, 1));
    EXPECT_EQ(Macros(journal), QStringList{"CLIP|LOAD"});
    EXPECT_TRUE(vus.vus.isEmpty());
    EXPECT_TRUE(lance.premiereFois);
}

TEST_F(HostLink, ASlowHostIsReachedAtTheSecondAttemptThenFailuresAreSilent)
{
    // 2700 ms falls between the two attempts: about 2000 ms after the launch the host does not
    // serve yet, about 4000 ms after it does.
    const THoteInscrit inscrit(journal, 2700);
    TFormDDE lance;
    TMessagesVus vus(lance);
    EXPECT_GE(Duree([&] { lance.Execute(eLoad); }), 4000);
    ASSERT_TRUE(AttendMacros(journal, 1));
    EXPECT_EQ(Macros(journal), QStringList{"CLIP|LOAD"});
    EXPECT_FALSE(lance.premiereFois);

    ASSERT_TRUE(ArreteHote());
    // Without a path the form cannot start the host again, so this transfer fails; premiereFois is
    // already false and no message appears.
    lance.ClientDDE.ServiceApplication.clear();
    lance.Execute(eAdd);
    EXPECT_TRUE(vus.vus.isEmpty());
    EXPECT_EQ(Macros(journal).size(), 1);
}

} // namespace
