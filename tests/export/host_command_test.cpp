/*
 * Follows a command line from the host application from its parsing to its effect on the form. The
 * parser is checked alone first, then macros are handed straight to the form's handler, and at
 * last they come through the real conversation socket, from another process and from hundreds of
 * local peers. The fixture links the form to a page dialog, counts the focus and acquisition
 * signals and records message boxes instead of showing them. Service tests rely on the form's
 * server being open as soon as the form is built.
 */
#include <QAbstractButton>
#include <QButtonGroup>
#include <QLocalSocket>
#include <QProcess>
#include <gtest/gtest.h>

#include "export/host_command.h"
#include "export/ui/host_link_form.h"
#include "export/ui/page_info_dialog.h"
#include "platform/dde/folder.h"
#include "platform/dde/frame.h"
#include "recorded_messages.h"
#include "stub_host.h"
#include "wait_until.h"

namespace
{

TEST(HostCommand, NameBeforeTheParenthesisInEitherCaseOfAsciiLetters)
{
    // With 250 of these the last case is 257 characters long. Kept in one byte, the place of its
    // ")" wraps round to before the "(", so the name is not cut out and the command stays unknown.
    const QString x = QString(256, u'x');
    const struct {
        QString ligne;
        TCommandeHote commande;
    } cas[] = {
        {"CONFIG|LOAD", chPreparePage},
        {"FILE|SAVE", chPreparePage},
        {"file|load", chPreparePage},
        {"Config|Save", chPreparePage},
        {"CONFIG|LOAD(c:\\essai.kv)", chPreparePage},
        {"FOCUS", chFocus},
        {"getdata", chGetData},
        {"GetData", chGetData},
        {"GETDATA(1)", chGetData},
        {"GETDATA()", chGetData},
        {"CONFIG|LOAD(x", chInconnue}, // "(" without ")": the whole line
        {"GETDATA)(1", chInconnue},    // ")" before "(": the whole line
        {"FOCUS)", chInconnue},        // no "(": an empty name
        {" FOCUS", chInconnue},
        {"FOCUS ", chInconnue},
        {"", chInconnue},
        {"CLIP|LOAD", chInconnue},
        {QStringLiteral("FOCU\u017F"),
         chInconnue}, // a long s folds to "s" in Unicode, not in ASCII
        // Positions and length are one byte: 263 characters read as 7.
        {"GETDATA" + x, chGetData},
        {"FOCUS(" + x.left(250) + ")", chInconnue},
    };
    for (const auto& c : cas)
        EXPECT_EQ(CommandeHote(c.ligne), c.commande) << c.ligne.left(40).toStdString();
}

class HostCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.ConstanteDlg = &dlg;
        QObject::connect(&form, &TFormDDE::FocusDemande, [this] { ++focus; });
        QObject::connect(&form, &TFormDDE::AcquisitionDemandee, [this] { ++acquisitions; });
    }
    bool NouvellePage() const
    {
        return dlg.NewPageItems->checkedId() == TConstanteDlg::kNouvellePage;
    }
    // Selects the other choice first, so that a later true from NouvellePage() can only come from
    // the command under test.
    void NouveauFichier()
    {
        dlg.NewPageItems->button(TConstanteDlg::kNouveauFichier)->setChecked(true);
    }

    // The form keeps a pointer to the dialog and the recorder a reference to the form; declared in
    // this order, each is destroyed before what it refers to.
    TConstanteDlg dlg;
    TFormDDE form;
    TMessagesVus messages{form};
    int focus = 0, acquisitions = 0;
};

TEST_F(HostCommands, EachCommandPreparesThePageFocusesOrAsksForData)
{
    // Only the first line of a macro acts: GETDATA after FOCUS asks for no data, and after an
    // unknown line it is not reached. An empty macro changes nothing and shows no box.
    const struct {
        QStringList msg;
        int focus, acquisitions;
        bool nouvellePage;
        QString erreur;
    } cas[] = {
        {{"CONFIG|LOAD(c:\\essai.kv)"}, 1, 0, true, {}},
        {{"file|save"}, 1, 0, true, {}},
        {{"FOCUS"}, 1, 0, false, {}},
        {{"getdata"}, 0, 1, true, {}},
        {{"FOCUS", "GETDATA"}, 1, 0, false, {}},
        {{}, 0, 0, false, {}},
        {{"CONFIG|LOAD(x"}, 0, 0, false, "Fonction inconnue : CONFIG|LOAD(x"},
        {{" FOCUS", "GETDATA"}, 0, 0, false, "Fonction inconnue :  FOCUS"},
    };
    for (const auto& c : cas) {
        NouveauFichier();
        focus = acquisitions = 0;
        messages.vus.clear();
        form.ServeurDDEExecuteMacro(c.msg);
        const std::string quoi = c.msg.join(u'|').toStdString();
        EXPECT_EQ(focus, c.focus) << quoi;
        EXPECT_EQ(acquisitions, c.acquisitions) << quoi;
        EXPECT_EQ(NouvellePage(), c.nouvellePage) << quoi;
        if (c.erreur.isEmpty()) {
            EXPECT_TRUE(messages.vus.isEmpty()) << quoi;
        } else {
            // Stops the test here if there is no box, since the lines below read the first one.
            ASSERT_EQ(messages.vus.size(), 1) << quoi;
            EXPECT_EQ(messages.vus[0].icone, QMessageBox::Critical);
            EXPECT_EQ(messages.vus[0].titre, "Erreur");
            EXPECT_EQ(messages.vus[0].texte, c.erreur);
        }
    }
}

TEST_F(HostCommands, ALongLineIsCutToWhatABoxCanShow)
{
    const QString z(kLongueurLisible, u'Z');
    const struct {
        QString ligne, lisible;
    } cas[] = {
        {"BOGUS", "BOGUS"},
        {z, z},
        {z + u'Y', z.first(kLongueurLisible - 1) + u'\u2026'},
    };
    for (const auto& c : cas) EXPECT_EQ(LigneLisible(c.ligne), c.lisible);

    // A 1 MiB command line: a box of one readable line, at once.
    form.ServeurDDEExecuteMacro({QString(1 << 20, u'Z'), QStringLiteral("suite")});
    ASSERT_EQ(messages.vus.size(), 1);
    // "Fonction inconnue : " is 20 characters long; the rest is the cut line, its ellipsis
    // included. The second line of the macro brings no box of its own.
    EXPECT_EQ(messages.vus[0].texte.size(), 20 + kLongueurLisible);
    EXPECT_TRUE(messages.vus[0].texte.endsWith(u"ZZ\u2026"));
}

TEST_F(HostCommands, AnotherProcessReachesTheServiceAndIsAcknowledged)
{
    // The program's service is its file name up to the first ".": "kovalt".
    QProcess envoi;
    // The service is asked for as "Kovalt" although it is registered as "kovalt": the case of the
    // name must not matter. Of the two lines sent only the first takes effect, so the focus count
    // stays at 0.
    envoi.start(CheminStub(), {"--send", "Kovalt", "ServeurDDE", "GetData(2)\r\nFOCUS"});
    ASSERT_TRUE(AttendQue([&] { return envoi.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(envoi.exitCode(), 0) << envoi.readAllStandardError().toStdString();
    EXPECT_EQ(acquisitions, 1);
    EXPECT_EQ(focus, 0);
    EXPECT_TRUE(NouvellePage());

    // An unknown command is still acknowledged, after its box.
    TClientDDE client;
    client.SetLink(QStringLiteral("kovalt"), QStringLiteral("ServeurDDE"));
    ASSERT_TRUE(client.OpenLink());
    // \xC9 is "É" in Windows-1252, and the box must show it decoded.
    EXPECT_TRUE(client.ExecuteMacro("\xC9TAT", true));
    EXPECT_EQ(messages.Textes(), QStringList{QStringLiteral("Fonction inconnue : ÉTAT")});
    EXPECT_TRUE(client.ExecuteMacro("", true)) << "an empty transaction does nothing";
    EXPECT_EQ(messages.vus.size(), 1);
}

TEST_F(HostCommands, AFloodOfUnknownCommandsFromManyPeersShowsOneBoxAndIsAnswered)
{
    constexpr int kPairs = 300;
    std::vector<std::unique_ptr<QLocalSocket>> pairs;
    std::vector<bool> ecrit(kPairs);
    int ouvertes = 0, maxi = 0;
    QStringList textes;
    // A peer is through once it is disconnected, or once it has written and nothing is left in its
    // buffer. One that has not connected yet holds the wait back through its ecrit flag.
    const auto tousPartis = [&] {
        for (size_t i = 0; i < pairs.size(); ++i)
            if (pairs[i]->state() != QLocalSocket::UnconnectedState &&
                (!ecrit[i] || pairs[i]->bytesToWrite() > 0))
                return false;
        return true;
    };
    // A modal box: the event loop runs while it is open. The first stays
    // open until every peer has sent or been sent away.
    form.MontreMessage = [&](QMessageBox::Icon, const QString&, const QString& texte) {
        textes.append(texte);
        // The depth goes past 1 if a second box opens while the first still runs its event loop.
        maxi = std::max(maxi, ++ouvertes);
        if (ouvertes == 1) {
            AttendQue(tousPartis, 20000);
            // A further 200 ms with the first box open, in which a second one would have time to
            // show.
            AttendQue([] { return false; }, 200);
        }
        --ouvertes;
    };
    // Those waiting for a place are served once the first ones, silent after
    // their answer, have lost theirs.
    form.ServeurDDE.IdleLimit = std::chrono::milliseconds(300);
    const QString chemin = ConversationPath(QStringLiteral("kovalt"), QStringLiteral("ServeurDDE"));
    for (int i = 0; i < kPairs; ++i) {
        auto p = std::make_unique<QLocalSocket>();
        QLocalSocket* s = p.get();
        // Connected before connectToServer(), because a local socket may connect during that very
        // call and the signal would be missed. The raw pointer stays good when the unique_ptr
        // moves into the vector, as the socket itself does not move.
        QObject::connect(s, &QLocalSocket::connected, [s, i, &ecrit] {
            s->write(ddeframe::Encode("BOGUS" + QByteArray::number(i)));
            s->flush();
            ecrit[i] = true;
        });
        s->connectToServer(chemin);
        pairs.push_back(std::move(p));
    }
    QList<QByteArray> recus(kPairs);
    const auto tousRepondus = [&] {
        bool fini = true;
        for (int i = 0; i < kPairs; ++i) {
            // Answers are added up since one may arrive in pieces, and a socket that is already
            // closed is not read.
            if (pairs[i]->isOpen()) recus[i] += pairs[i]->readAll();
            fini = fini && (recus[i] == ddeframe::kAck ||
                            pairs[i]->state() == QLocalSocket::UnconnectedState);
        }
        return fini;
    };
    EXPECT_TRUE(AttendQue(tousRepondus, 30000));
    EXPECT_EQ(maxi, 1);
    ASSERT_EQ(textes.size(), 1);
    EXPECT_TRUE(textes[0].startsWith(QStringLiteral("Fonction inconnue : BOGUS")));
    const qsizetype repondus = recus.count(QByteArray(ddeframe::kAck));
    EXPECT_GE(repondus, 1);
    // Peers beyond the places and the waiting line are hung up on without an answer, so the
    // server's two caps together bound the number of acknowledgements.
    EXPECT_LE(repondus, TServeurDDE::kMaxPeers + TServeurDDE::kMaxWaiting);

    // The flood is over: once the server has seen the peers go, the next
    // unknown command has its box again.
    pairs.clear();
    TClientDDE client;
    bool repondu = false;
    // Tried again until it succeeds, as the server may still hold places for peers that have just
    // gone. Once answered, the short circuit keeps a second BOGUS from being sent, and the total
    // of two boxes depends on that.
    AttendQue([&] {
        client.SetLink(QStringLiteral("kovalt"), QStringLiteral("ServeurDDE"));
        repondu = repondu || (client.OpenLink() && client.ExecuteMacro("BOGUS", true));
        return repondu;
    });
    EXPECT_TRUE(repondu);
    EXPECT_EQ(textes.size(), 2);
}

} // namespace
