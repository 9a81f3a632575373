#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dde/client.h"
#include "platform/dde/folder.h"
#include "platform/dde/frame.h"
#include "platform/dde/server.h"
#include "support/test_env.h"
#include "wait_until.h"

namespace
{

const QString kService = QStringLiteral("Essai");
const QString kSujet = QStringLiteral("ServeurDDE");

TEST(DdeFrame, TransactionsSurviveAnySplitOfTheStream)
{
    const QByteArray flux =
        ddeframe::Encode("FOCUS") + ddeframe::Encode("") + ddeframe::Encode("CLIP|LOAD\r\n\xA3");
    for (qsizetype a = 0; a <= flux.size(); ++a)
        for (qsizetype b = a; b <= flux.size(); ++b) {
            TDdeFrameReader lecteur;
            EXPECT_TRUE(lecteur.Feed(flux.first(a)));
            EXPECT_TRUE(lecteur.Feed(flux.sliced(a, b - a)));
            EXPECT_TRUE(lecteur.Feed(flux.sliced(b)));
            ASSERT_EQ(lecteur.TakeTexts(), (QList<QByteArray>{"FOCUS", "", "CLIP|LOAD\r\n\xA3"}))
                << a << " " << b;
        }
}

TEST(DdeFrame, BadHeadersAndOversizedTransactionsSpoilTheStream)
{
    const QByteArray max = QByteArray::number(ddeframe::kMaxText);
    const QByteArray trop = QByteArray::number(ddeframe::kMaxText + 1);
    const struct {
        QByteArray flux;
        bool bon;
    } cas[] = {
        {"EXECUTE " + max + "\n", true},
        {"EXECUTE 0000007\n", true},
        {"EXECUTE " + trop + "\n", false},
        {"EXECUTE 12345678\n", false},
        {"EXECUTE x\n", false},
        {"EXECUTE \n", false},
        {"EXECUTE 5\r\n", false},
        {"execute 5\n", false},
        {"EXECUTE -5\n", false},
        {"EXEC 5\n", false},
        {"EXECUTE 5", true},
        {"EXECUTE 00000000", false}, // no LF where it must be
    };
    for (const auto& c : cas) {
        TDdeFrameReader lecteur;
        EXPECT_EQ(lecteur.Feed(c.flux), c.bon) << c.flux.toStdString();
        if (!c.bon) {
            EXPECT_FALSE(lecteur.Feed(ddeframe::Encode("FOCUS"))) << "bad for good";
        }
    }
}

TEST(DdeLines, CutAtCrLfOrBoth)
{
    const struct {
        const char* texte;
        QStringList lignes;
    } cas[] = {
        {"", {}},
        {"FOCUS", {"FOCUS"}},
        {"FOCUS\r\nGETDATA", {"FOCUS", "GETDATA"}},
        {"A\rB\nC\r\n", {"A", "B", "C"}},
        {"A\n\nB", {"A", "", "B"}},
        {"\r\n", {""}},
        {"A\n\r", {"A", ""}},
    };
    for (const auto& c : cas) EXPECT_EQ(SplitLines(c.texte), c.lignes) << c.texte;
}

// A server of the test with a handler that records, and raw peers.
class DdeServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        serveur.OnExecuteMacro = [this](const QStringList& l, bool) { recus.append(l); };
        QString erreur;
        ASSERT_TRUE(serveur.Open(kService, kSujet, &erreur)) << erreur.toStdString();
        chemin = ConversationPath(kService, kSujet);
    }

    std::unique_ptr<QLocalSocket> Pair()
    {
        auto s = std::make_unique<QLocalSocket>();
        s->connectToServer(chemin);
        EXPECT_TRUE(s->waitForConnected(1000));
        return s;
    }

    // Sends bytes and waits for n acknowledgements; false when the server
    // hung up instead.
    bool Envoie(QLocalSocket& s, const QByteArray& octets, int acks = 1)
    {
        s.write(octets);
        s.flush();
        QByteArray recu;
        AttendQue([&] {
            recu += s.readAll();
            return recu.count('\n') >= acks || s.state() != QLocalSocket::ConnectedState;
        });
        return recu == QByteArray(ddeframe::kAck).repeated(acks);
    }

    bool Raccroche(QLocalSocket& s)
    {
        return AttendQue([&] { return s.state() == QLocalSocket::UnconnectedState; });
    }

    TServeurDDE serveur;
    QString chemin;
    QList<QStringList> recus;
};

TEST_F(DdeServer, AcknowledgesEachTransactionAfterItsHandler)
{
    const auto p = Pair();
    EXPECT_TRUE(Envoie(*p, ddeframe::Encode("FOCUS\r\nGETDATA") + ddeframe::Encode(""), 2));
    EXPECT_EQ(recus, (QList<QStringList>{{"FOCUS", "GETDATA"}, {}}));
    // Windows-1252 in, Unicode out; a terminating zero ends the text.
    EXPECT_TRUE(Envoie(*p, ddeframe::Encode(QByteArray("\xA3\xE9t\xE9\0reste", 10))));
    EXPECT_EQ(recus.last(), QStringList{QStringLiteral("£été")});
}

TEST_F(DdeServer, LargestTransactionPassesOneByteMoreDropsThePeer)
{
    QByteArray texte(ddeframe::kMaxText, 'A');
    texte[10] = '\n';
    const auto p = Pair();
    EXPECT_TRUE(Envoie(*p, ddeframe::Encode(texte)));
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(recus[0].size(), 2);
    const auto q = Pair();
    q->write("EXECUTE " + QByteArray::number(ddeframe::kMaxText + 1) + "\n");
    EXPECT_TRUE(Raccroche(*q));
    EXPECT_EQ(recus.size(), 1);
}

TEST_F(DdeServer, BadPeersNeverStopTheServiceOfOthers)
{
    const auto muet = Pair(); // connects and says nothing
    const auto coupe = Pair();
    coupe->write("EXECUTE 10\nabc");
    coupe->flush();
    const auto fou = Pair();
    fou->write(QByteArray("\x00\xFF\x80garbage with no line end at all", 34));
    fou->flush();
    EXPECT_TRUE(Raccroche(*fou));
    coupe->abort();
    const auto bon = Pair();
    EXPECT_TRUE(Envoie(*bon, ddeframe::Encode("FOCUS")));
    EXPECT_EQ(recus, QList<QStringList>{{"FOCUS"}});
    EXPECT_EQ(muet->state(), QLocalSocket::ConnectedState);

    // Binary text is still text: every byte is a Windows-1252 character.
    QByteArray binaire;
    for (int b = 1; b < 256; ++b) binaire.append(char(b));
    EXPECT_TRUE(Envoie(*bon, ddeframe::Encode(binaire)));
    EXPECT_EQ(recus.size(), 2);

    // What came before the bad bytes is handled and answered, then the peer
    // is dropped.
    const auto gache = Pair();
    EXPECT_TRUE(Envoie(*gache, ddeframe::Encode("GETDATA") + "EXECUTE x\n"));
    EXPECT_TRUE(Raccroche(*gache));
    EXPECT_EQ(recus.last(), QStringList{"GETDATA"});
}

TEST_F(DdeServer, AClientThatClosesRightAfterWritingIsStillServed)
{
    TClientDDE client;
    client.SetLink(kService, kSujet);
    ASSERT_TRUE(client.OpenLink());
    EXPECT_TRUE(client.ExecuteMacro("CLIP|ADD", false));
    client.CloseLink();
    EXPECT_TRUE(AttendQue([&] { return recus.size() == 1; }));
    EXPECT_EQ(recus, QList<QStringList>{{"CLIP|ADD"}});

    // Waiting for the answer works against a server of the same thread.
    client.SetLink(kService, kSujet);
    ASSERT_TRUE(client.OpenLink());
    EXPECT_TRUE(client.ExecuteMacro("FOCUS", true));
    EXPECT_EQ(recus.size(), 2);
}

TEST_F(DdeServer, OneHandlerAtATimeForAllPeersTheOthersWaitInOrder)
{
    int profondeur = 0, maxi = 0;
    QList<bool> attendus;
    serveur.OnExecuteMacro = [&](const QStringList& l, bool attendu) {
        maxi = std::max(maxi, ++profondeur);
        attendus.append(attendu);
        if (l.value(0) == "A") {
            QEventLoop boite; // what a modal message box does
            QTimer::singleShot(150, &boite, &QEventLoop::quit);
            boite.exec();
        }
        recus.append(l);
        --profondeur;
    };
    const auto p = Pair();
    const auto q = Pair();
    p->write(ddeframe::Encode("A"));
    p->flush();
    QTimer::singleShot(30, [&] {
        p->write(ddeframe::Encode("B"));
        p->flush();
    });
    QTimer::singleShot(60, [&] {
        q->write(ddeframe::Encode("C"));
        q->flush();
    });
    QByteArray recuP, recuQ;
    AttendQue([&] {
        recuP += p->readAll();
        recuQ += q->readAll();
        return recuP.count('\n') >= 2 && recuQ.count('\n') >= 1;
    });
    EXPECT_EQ(recuP, "ACK\nACK\n");
    EXPECT_EQ(recuQ, "ACK\n");
    EXPECT_EQ(recus, (QList<QStringList>{{"A"}, {"B"}, {"C"}}));
    EXPECT_EQ(maxi, 1);
    EXPECT_EQ(attendus, (QList<bool>{false, true, true}));

    // Once the queue is through, the next one waited for nobody.
    EXPECT_TRUE(Envoie(*q, ddeframe::Encode("D")));
    EXPECT_EQ(attendus.last(), false);
}

TEST_F(DdeServer, PeersPastTheCapWaitForAPlaceThoseBeyondAreClosedAtOnce)
{
    std::vector<std::unique_ptr<QLocalSocket>> servis, enAttente;
    for (int i = 0; i < TServeurDDE::kMaxPeers; ++i) servis.push_back(Pair());
    EXPECT_TRUE(Envoie(*servis.back(), ddeframe::Encode("FOCUS")));
    for (int i = 0; i < TServeurDDE::kMaxWaiting; ++i) enAttente.push_back(Pair());
    const auto refuse = Pair();
    EXPECT_TRUE(Raccroche(*refuse));

    // Nothing of those waiting is handled while every place is taken, not
    // even of one that sent and left at once.
    enAttente[0]->write(ddeframe::Encode("GETDATA"));
    enAttente[0]->flush();
    enAttente[1]->write(ddeframe::Encode("CLIP|ADD"));
    enAttente[1]->disconnectFromServer();
    EXPECT_TRUE(Envoie(*servis.front(), ddeframe::Encode("FOCUS"))) << "those served stay";
    EXPECT_EQ(recus.size(), 2);

    // The places that come back go to those waiting, in the order they came.
    servis[0]->disconnectFromServer();
    servis[1]->disconnectFromServer();
    QByteArray recu;
    EXPECT_TRUE(AttendQue([&] {
        recu += enAttente[0]->readAll();
        return recus.size() == 4 && !recu.isEmpty();
    }));
    EXPECT_EQ(recus.mid(2), (QList<QStringList>{{"GETDATA"}, {"CLIP|ADD"}}));
    EXPECT_EQ(recu, ddeframe::kAck);
}

// Nobody keeps a place by saying nothing: a peer the server waits on that
// sends nothing for the idle limit, or leaves a transaction half sent that
// long, is closed, so a host that finds every place taken still gets through.
TEST_F(DdeServer, SilentAndStalledPeersAreClosedSoTheHostGetsThrough)
{
    serveur.IdleLimit = std::chrono::milliseconds(300);
    std::vector<std::unique_ptr<QLocalSocket>> muets;
    for (int i = 0; i < TServeurDDE::kMaxPeers; ++i) muets.push_back(Pair());
    TClientDDE hote;
    hote.SetLink(kService, kSujet);
    ASSERT_TRUE(hote.OpenLink());
    EXPECT_TRUE(hote.ExecuteMacro("GETDATA", true));
    EXPECT_EQ(recus, QList<QStringList>{{"GETDATA"}});
    for (const auto& m : muets) EXPECT_TRUE(Raccroche(*m));

    // A byte now and then does not keep a transaction open: it has the
    // limit from its first byte to be complete (here it would take 1 s).
    const auto goutte = Pair();
    const QByteArray trame = ddeframe::Encode("GETDATA(1)");
    QTimer goutteur;
    qsizetype envoyes = 0;
    QObject::connect(&goutteur, &QTimer::timeout, [&] {
        if (envoyes < trame.size() && goutte->state() == QLocalSocket::ConnectedState) {
            goutte->write(trame.sliced(envoyes++, 1));
            goutte->flush();
        }
    });
    goutte->write(trame.first(trame.indexOf('\n') + 1));
    envoyes = trame.indexOf('\n') + 1;
    goutteur.start(100);
    EXPECT_TRUE(Raccroche(*goutte));
    EXPECT_LT(envoyes, trame.size());
    EXPECT_EQ(recus.size(), 1);

    // A handler longer than the limit is the server's wait, not the peer's.
    serveur.OnExecuteMacro = [&](const QStringList& l, bool) {
        AttendQue([] { return false; }, 700);
        recus.append(l);
    };
    const auto patient = Pair();
    EXPECT_TRUE(Envoie(*patient, ddeframe::Encode("CONFIG|LOAD")));
    EXPECT_TRUE(Raccroche(*patient)) << "then silent";
}

TEST_F(DdeServer, APeerWhoseTransactionWaitsIsNotReadFurther)
{
    // While the handler of its first transaction runs, the rest of what the
    // peer sends stays with the peer: the server's memory does not grow.
    qint64 enAttente = -1;
    const auto p = Pair();
    const QByteArray megaoctet = ddeframe::Encode(QByteArray(ddeframe::kMaxText, 'x'));
    serveur.OnExecuteMacro = [&](const QStringList& l, bool) {
        if (enAttente < 0) {
            AttendQue([] { return false; }, 500);
            enAttente = p->bytesToWrite();
        }
        recus.append(l);
    };
    p->write(ddeframe::Encode("A") + megaoctet.repeated(8));
    p->flush();
    AttendQue(
        [&] {
            p->readAll();
            return recus.size() == 9;
        },
        20000);
    EXPECT_EQ(recus.size(), 9);
    EXPECT_GT(enAttente, 6 * ddeframe::kMaxText);
}

TEST_F(DdeServer, APeerThatLeavesItsAnswersUnreadIsNotReadFurther)
{
    // Its answers would pile up in our memory, four bytes a transaction: the
    // server stops reading it until it reads them, then serves the rest.
    constexpr int kFlot = 100000;
    const auto p = Pair();
    p->setReadBufferSize(16); // a peer that takes its answers only later
    serveur.OnExecuteMacro = [&](const QStringList& l, bool) { recus.append(l); };
    p->write(ddeframe::Encode("").repeated(kFlot));
    AttendQue([] { return false; }, 1500);
    const qsizetype lus = recus.size();
    AttendQue([] { return false; }, 300);
    EXPECT_EQ(recus.size(), lus) << "answers unread, transactions still read";
    EXPECT_LT(lus, kFlot / 2);

    QByteArray acks;
    const qsizetype attendus = kFlot * qsizetype(std::strlen(ddeframe::kAck));
    AttendQue(
        [&] {
            acks += p->readAll();
            return acks.size() == attendus;
        },
        30000);
    EXPECT_EQ(recus.size(), kFlot);
    EXPECT_EQ(acks, QByteArray(ddeframe::kAck).repeated(kFlot));
}

TEST_F(DdeServer, APipelinedFloodLetsAnotherPeerThroughAtOnce)
{
    // The flood is read thousands of transactions at a time; the other
    // peer's one is handled after a short batch of them, not after them all.
    constexpr int kFlot = 20000;
    const auto flot = Pair();
    const auto autre = Pair();
    serveur.OnExecuteMacro = [&](const QStringList& l, bool) {
        recus.append(l);
        if (recus.size() == 1) {
            autre->write(ddeframe::Encode("P"));
            autre->flush();
        }
    };
    flot->write(ddeframe::Encode("F").repeated(kFlot));
    flot->flush();
    QByteArray acksFlot, acksAutre;
    AttendQue(
        [&] {
            acksFlot += flot->readAll();
            acksAutre += autre->readAll();
            return acksFlot.count('\n') == kFlot && !acksAutre.isEmpty();
        },
        20000);
    EXPECT_EQ(acksFlot, QByteArray(ddeframe::kAck).repeated(kFlot));
    EXPECT_EQ(acksAutre, ddeframe::kAck);
    ASSERT_EQ(recus.size(), kFlot + 1);
    const qsizetype rang = recus.indexOf(QStringList{"P"});
    EXPECT_LT(rang, 3 * TServeurDDE::kBatch);
    recus.removeAt(rang);
    EXPECT_EQ(recus, QList<QStringList>(kFlot, {"F"})) << "the flood's own order is kept";
}

TEST_F(DdeServer, ASecondServerIsRefusedAStaleSocketIsTakenOver)
{
    TServeurDDE second;
    QString erreur;
    EXPECT_FALSE(second.Open(kService, kSujet, &erreur));
    EXPECT_TRUE(erreur.startsWith(QStringLiteral("Service "))) << erreur.toStdString();
    serveur.Close();

    // What a server that died leaves: a socket file nobody listens on.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const QByteArray natif = QFile::encodeName(chemin);
    std::memcpy(adresse.sun_path, natif.constData(), natif.size() + 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(chemin));
    EXPECT_TRUE(second.Open(kService, kSujet, &erreur)) << erreur.toStdString();
}

TEST_F(DdeServer, PeersOfAnotherUserAreRefused)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a peer under another user id";
    // Let the other user reach the socket: only the server's own check stands.
    const QString home = testenv::Home();
    const QStringList dossiers{home, home + QStringLiteral("/run"), ConversationFolder()};
    for (const QString& d : dossiers) ::chmod(QFile::encodeName(d).constData(), 0711);
    ::chmod(QFile::encodeName(chemin).constData(), 0777);
    const QByteArray natif = QFile::encodeName(chemin);
    const QByteArray trame = ddeframe::Encode("FOCUS");
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        // Only system calls from here: the child of a Qt process must not use Qt.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        std::memcpy(adresse.sun_path, natif.constData(), natif.size() + 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) ::_exit(3);
        ::send(fd, trame.constData(), trame.size(), MSG_NOSIGNAL);
        char reponse[8];
        ::_exit(::recv(fd, reponse, sizeof reponse, 0) <= 0 ? 0 : 1); // hung up, no ACK
    }
    int statut = -1;
    AttendQue([&] { return ::waitpid(enfant, &statut, WNOHANG) == enfant; });
    for (const QString& d : dossiers) ::chmod(QFile::encodeName(d).constData(), 0700);
    ASSERT_TRUE(WIFEXITED(statut));
    EXPECT_EQ(WEXITSTATUS(statut), 0);
    EXPECT_TRUE(recus.isEmpty());

    int paire[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, paire), 0);
    EXPECT_TRUE(PeerIsSameUser(paire[0]));
    ::close(paire[0]);
    ::close(paire[1]);
}

TEST(DdeFolder, OnlyAFolderOfOursAloneIsUsed)
{
    const QString base = testenv::FreshDir(QStringLiteral("dossiers"));
    const auto dossier = [&](const char* nom, mode_t mode) {
        const QString p = base + u'/' + QLatin1String(nom);
        ::mkdir(QFile::encodeName(p).constData(), mode);
        ::chmod(QFile::encodeName(p).constData(), mode);
        return p;
    };
    EXPECT_TRUE(IsPrivateFolder(dossier("prive", 0700), ::geteuid()));
    EXPECT_FALSE(IsPrivateFolder(dossier("groupe", 0750), ::geteuid()));
    EXPECT_FALSE(IsPrivateFolder(dossier("autres", 0701), ::geteuid()));
    EXPECT_FALSE(IsPrivateFolder(base + QStringLiteral("/prive"), ::geteuid() + 1));
    QFile::link(base + QStringLiteral("/prive"), base + QStringLiteral("/lien"));
    EXPECT_FALSE(IsPrivateFolder(base + QStringLiteral("/lien"), ::geteuid()));
    testenv::WriteFile(base + QStringLiteral("/fichier"), "x");
    EXPECT_FALSE(IsPrivateFolder(base + QStringLiteral("/fichier"), ::geteuid()));

    // A conversation folder others can enter is refused by both ends.
    const QByteArray conversations =
        QFile::encodeName(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/kovalt-dde"));
    ::mkdir(conversations.constData(), 0700);
    ::chmod(conversations.constData(), 0755);
    QString erreur;
    EXPECT_TRUE(ConversationFolder(&erreur).isEmpty());
    EXPECT_TRUE(erreur.contains(QStringLiteral("refusé"))) << erreur.toStdString();
    TServeurDDE serveur;
    EXPECT_FALSE(serveur.Open(kService, kSujet));
    TClientDDE client;
    client.SetLink(kService, kSujet);
    EXPECT_FALSE(client.OpenLink());
    ::chmod(conversations.constData(), 0700);
    EXPECT_FALSE(ConversationFolder().isEmpty());
}

TEST(DdeClient, NothingIsHandedOverWithoutALivePeer)
{
    TClientDDE client;
    EXPECT_FALSE(client.ExecuteMacro("FOCUS", false));
    client.SetLink(QStringLiteral("Absent"), kSujet);
    client.ServiceApplication = QStringLiteral("/nonexistent/tracelia");
    EXPECT_FALSE(client.OpenLink());

    // The host quits between the opening and the macro.
    auto serveur = std::make_unique<TServeurDDE>();
    ASSERT_TRUE(serveur->Open(kService, kSujet));
    client.SetLink(kService, kSujet);
    ASSERT_TRUE(client.OpenLink());
    EXPECT_EQ(client.DdeService(), kService);
    serveur.reset();
    EXPECT_FALSE(client.ExecuteMacro("CLIP|LOAD", false));
    client.CloseLink();
    EXPECT_FALSE(client.Connected());
}

} // namespace
