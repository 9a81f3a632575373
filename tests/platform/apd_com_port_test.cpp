/*
 * Drives the serial port component against pseudo-terminal pairs, the test playing the instrument
 * at the other end. Bytes written there reach the port's input buffer while the event loop is
 * pumped, or when CharReady looks at the tty itself, and are taken out with GetChar, often from
 * the OnTriggerAvail handler. The first tests share a fixture and cover transfer, flow control,
 * tty settings and the trace files. The rest build their own ports to check refused opens, the
 * lock files shared with other programs, and a line that hangs up.
 */
#include <QDir>
#include <QFile>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include "platform/apd_com_port.h"
#include "platform/apd_exception.h"
#include "platform/com_ports.h"
#include "platform/port_lock.h"
#include "pty_pair.h"
#include "support/ordinary_user.h"
#include "support/test_env.h"

namespace
{

constexpr THWFlowOptions kAllHardware = hwfUseDTR | hwfUseRTS | hwfRequireDSR | hwfRequireCTS;

class ComPortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // tty.
        ASSERT_FALSE(pty.SlavePath().isEmpty());
        port.SetPorts(TComPortTable({{1, pty.SlavePath()}}));
    }

    void OpenWith(TSWFlowOptions sw, THWFlowOptions hw = 0)
    {
        port.SetSWFlowOptions(sw);
        port.SetHWFlowOptions(hw);
        port.SetOpen(true);
    }

    // Every byte up to and including the first line feed.
    QByteArray ReceiveLine()
    {
        // On a timeout the bytes received so far are still returned, so the caller's comparison
        // shows what is missing.
        QByteArray got;
        PumpUntil([&] {
            while (!got.endsWith('\n') && port.CharReady()) got += port.GetChar();
            return got.endsWith('\n');
        });
        return got;
    }

    // Feeds the port `total` bytes of 'x' in pieces it can take at once, so
    // the tty itself never fills and never throttles on its own.
    void FeedTo(int total)
    {
        while (port.InBuffUsed() < total) {
            // Each piece is at most 1024 bytes and the last is cut to fit: from 0 to 6143 the
            // targets are 1024, 2048 and so on to 5120, then 6143. Waiting for the exact count
            // before the next piece keeps the tty nearly empty.
            const int target = std::min(total, port.InBuffUsed() + 1024);
            pty.Write(QByteArray(target - port.InBuffUsed(), 'x'));
            ASSERT_TRUE(PumpUntil([&] { return port.InBuffUsed() == target; }));
        }
    }

    // Declared before the port, so it is destroyed after it: the port closes while its tty still
    // exists.
    TPtyPair pty;
    TApdComPort port;
};

TEST_F(ComPortTest, SendsAndDeliversBytesInOrderWithTheirCount)
{
    OpenWith(swfNone);
    port.PutString("*IDN?\r");
    EXPECT_EQ(pty.Read(6), "*IDN?\r");
    EXPECT_TRUE(PumpUntil([&] { return port.OutBuffUsed() == 0; }));

    QByteArray got;
    int counted = 0;
    // The handler empties the buffer at each call, so the counts add up to 7 however the tty
    // splits the reply. Bytes left behind would be counted again at the next call.
    port.OnTriggerAvail = [&](TApdComPort& p, quint16 count) {
        EXPECT_EQ(count, p.InBuffUsed());
        counted += count;
        while (p.InBuffUsed() > 0) got += p.GetChar();
    };
    pty.Write("OX7104\r");
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 7; }));
    EXPECT_EQ(got, "OX7104\r");
    EXPECT_EQ(counted, 7);

    // Without the event loop, CharReady still finds what the tty holds.
    port.OnTriggerAvail = nullptr;
    pty.Write("1");
    // This loop only sleeps and polls, so the byte can arrive only if CharReady reads the tty
    // itself.
    const QDeadlineTimer deadline(2000);
    while (!port.CharReady() && !deadline.hasExpired()) Sleep(1);
    EXPECT_EQ(port.GetChar(), '1');
    EXPECT_THROW(port.GetChar(), EAPDException);

    // 1024 bytes is the longest string taken in one call. The longer one is refused whole: the
    // 1024 read below are those of the second call.
    EXPECT_THROW(port.PutString(QByteArray(1025, 'a')), EAPDException);
    EXPECT_NO_THROW(port.PutString(QByteArray(1024, 'a')));
    EXPECT_EQ(pty.Read(1024).size(), 1024);
}

TEST_F(ComPortTest, CallsTheHandlerAgainOnlyAfterItReturned)
{
    OpenWith(swfNone);
    int calls = 0, depth = 0, deepest = 0;
    QByteArray got;
    port.OnTriggerAvail = [&](TApdComPort& p, quint16) {
        ++calls;
        deepest = std::max(deepest, ++depth);
        // Only the first call waits. It leaves "a" unread until "b" has joined it, so the buffer
        // holds 2 bytes while the handler is still running, the moment when a nested call could
        // occur.
        if (calls == 1) {
            // A handler that waits while more comes in, as a block reader does.
            pty.Write("b");
            PumpUntil([&] { return p.InBuffUsed() == 2; });
        }
        // One byte per call: the first call returns with "b" still in the buffer, and the port
        // must call again for it although nothing new arrives.
        got += p.GetChar();
        --depth;
    };
    pty.Write("a");
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, "ab");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(deepest, 1);
}

TEST_F(ComPortTest, SoftwareFlowSwitchesOnTheOpenTty)
{
    // The literal is split because a hex escape takes every hex digit after it: "\x13B" would be
    // read as one character. The six bytes are A, XOFF, B, XON, C and the line feed.
    const QByteArray line("A\x13"
                          "B\x11"
                          "C\n",
                          6);
    OpenWith(swfBoth);
    pty.Write(line);
    EXPECT_EQ(ReceiveLine(), "ABC\n"); // the tty ate the flow characters

    port.SetSWFlowOptions(swfNone);
    pty.Write(line);
    EXPECT_EQ(ReceiveLine(), line); // binary data passes whole

    port.SetSWFlowOptions(swfBoth);
    pty.Write(line);
    EXPECT_EQ(ReceiveLine(), "ABC\n");
}

TEST_F(ComPortTest, SettingsReachTheTty)
{
    OpenWith(swfBoth);
    // The port stays open throughout, so each row also checks that the flags of the row before are
    // cleared. IXOFF lets the tty stop the other end, IXON lets the other end stop it. The last
    // row shows that a single hardware option is enough to turn on CRTSCTS.
    const struct {
        TSWFlowOptions sw;
        THWFlowOptions hw;
        tcflag_t iflag;
        bool rtsCts;
    } cases[] = {
        {swfBoth, 0, IXON | IXOFF, false},
        {swfNone, kAllHardware, 0, true},
        {swfNone, 0, 0, false},
        {swfReceive, 0, IXOFF, false},
        {swfTransmit, 0, IXON, false},
        {swfBoth, hwfUseDTR, IXON | IXOFF, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sw " << c.sw << " hw " << c.hw);
        port.SetSWFlowOptions(c.sw);
        port.SetHWFlowOptions(c.hw);
        const termios tio = pty.SlaveTermios();
        // IXANY is in the mask but in no expected value: it must stay off, or any received byte,
        // not just XON, would restart a stopped output.
        EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | IXANY), c.iflag);
        EXPECT_EQ((tio.c_cflag & CRTSCTS) != 0, c.rtsCts);
        EXPECT_EQ(tio.c_cc[VSTART], 0x11);
        EXPECT_EQ(tio.c_cc[VSTOP], 0x13);
    }
    termios tio = pty.SlaveTermios();
    // The fixture sets no speed, so this is the component's own default.
    EXPECT_EQ(cfgetispeed(&tio), B9600);
    port.SetBaud(19200);
    tio = pty.SlaveTermios();
    EXPECT_EQ(cfgetispeed(&tio), B19200);
    EXPECT_EQ(tio.c_cflag & CSTOPB, 0u);
}

TEST_F(ComPortTest, StopsTheSenderAt6144AndLetsItResumeAt2048)
{
    OpenWith(swfBoth);
    // One byte below the limit nothing may be sent; the next byte brings a single XOFF.
    FeedTo(6143);
    EXPECT_EQ(pty.Read(1, 100), "");
    FeedTo(6144);
    EXPECT_EQ(pty.Read(1), "\x13");

    while (port.InBuffUsed() > 2049) port.GetChar();
    // At 2049 bytes the sender is still held, and taking one more gives 2048 and the XON. The wide
    // gap between the two limits keeps a buffer hovering near one of them from sending a flow
    // character for every byte.
    EXPECT_EQ(pty.Read(1, 100), "");
    port.GetChar();
    EXPECT_EQ(pty.Read(1), "\x11");
    EXPECT_EQ(pty.Read(1, 100), "");
}

TEST_F(ComPortTest, WithoutSoftwareFlowKeepsEveryByteAndSendsNoFlowCharacter)
{
    OpenWith(swfNone);
    QByteArray block(9000, '\0');
    // The pattern repeats every 251 bytes, which divides no power of two, so a lost or doubled
    // block shows: dropping 1024 bytes shifts the values by 1024 % 251 = 20. It also contains 0x11
    // and 0x13, which must pass as plain data here.
    for (qsizetype i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i % 251);
    pty.Write(block);
    ASSERT_TRUE(PumpUntil([&] { return port.InBuffUsed() == TApdComPort::kInBufferSize; }));
    // The condition is never true, so this just runs the event loop for a while and gives the port
    // the chance to read past its limit.
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(port.InBuffUsed(), TApdComPort::kInBufferSize); // the rest waits in the tty

    QByteArray got;
    // Emptying the buffer makes room, and pumping lets the port fetch the next part from the tty
    // until all 9000 bytes are there.
    PumpUntil([&] {
        while (port.CharReady()) got += port.GetChar();
        return got.size() == block.size();
    });
    EXPECT_EQ(got, block);
    EXPECT_EQ(pty.Read(1, 100), "");
}

TEST_F(ComPortTest, TraceAndLogAreDumpedInTheCurrentFolder)
{
    const QString dir = testenv::FreshDir("trace");
    ASSERT_TRUE(QDir::setCurrent(dir));
    // Recording starts before the port is opened, otherwise the log would lack the line about the
    // opening.
    port.SetTracing(tlOn);
    port.SetLogging(tlOn);
    OpenWith(swfNone);
    port.PutString("*IDN?\r");
    pty.Read(6);
    pty.Write("OX\r");
    ASSERT_TRUE(PumpUntil([&] { return port.InBuffUsed() == 3; }));

    // tlDump is a request, not a lasting state: it writes the file and leaves recording off.
    port.SetTracing(tlDump);
    port.SetLogging(tlDump);
    EXPECT_EQ(port.Tracing(), tlOff);
    EXPECT_EQ(port.Logging(), tlOff);
    const QByteArray trace = testenv::ReadFile(dir + "/kovalt.TRC");
    // These are the bytes of the command sent above. Those of the reply must come after them,
    // since the trace keeps the order of the traffic. In the text column the carriage return
    // appears as a dot.
    const qsizetype sent = trace.indexOf("2A 49 44 4E 3F 0D");
    EXPECT_GE(sent, 0) << trace.constData();
    EXPECT_GT(trace.indexOf("4F 58 0D"), sent);
    EXPECT_TRUE(trace.contains("|*IDN?.|"));
    const QString log = QString::fromUtf8(testenv::ReadFile(dir + "/kovalt.LOG"));
    EXPECT_TRUE(log.contains("Ouverture de COM1")) << log.toStdString();
    EXPECT_TRUE(log.contains("3 octets reçus")) << log.toStdString();

    // Dumping what was never recorded writes nothing.
    QFile::remove(dir + "/kovalt.TRC");
    port.SetTracing(tlDump);
    EXPECT_FALSE(QFile::exists(dir + "/kovalt.TRC"));
    QDir::setCurrent(testenv::Home());
}

TEST(ComPort, OpenFailsWithTheNameOfThePortAndAClosedPortRefusesWork)
{
    // COM1 is in the table but its device does not exist, COM2 is not in the table at all. Both
    // failures must name the port.
    for (const int n : {1, 2}) {
        TApdComPort port;
        port.SetPorts(TComPortTable({{1, "/nonexistent/ttyX"}}));
        port.SetComNumber(n);
        try {
            port.SetOpen(true);
            ADD_FAILURE() << "COM" << n << " opened";
        } catch (const EAPDException& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("COM%1").arg(n)))
                << e.what();
        }
        EXPECT_FALSE(port.Open());
        EXPECT_THROW(port.PutString("x"), EAPDException);
        EXPECT_THROW(port.CharReady(), EAPDException);
        // Closing a port that never opened is allowed, so callers need not check first.
        EXPECT_NO_THROW(port.SetOpen(false));
    }
}

// A port that is there but will not open says why, so the user can be told
// what to do: this user may not open it, or another program holds it.
TEST(ComPort, OpenTellsARefusedPortFromABusyOne)
{
    struct Cas {
        const char* nom;
        TCauseEchec cause;
        const char* raison;
    };
    // In the busy case the holder is a second port in this same process, which is why the message
    // names the test program itself.
    const Cas cas[] = {
        {"refused", ceDroits, "accès refusé"},
        {"held by another program", ceOccupe, " : port utilisé par platform_tests, processus "},
        {"missing", ceAutre, "périphérique absent"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TPtyPair pty;
        const TComPortTable ports(
            {{5, c.cause == ceAutre ? QStringLiteral("/dev/absent") : pty.SlavePath()}});
        TApdComPort autre;
        autre.SetPorts(ports);
        autre.SetComNumber(5);
        if (c.cause == ceOccupe) autre.SetOpen(true);
        if (c.cause == ceDroits) ::chmod(pty.SlavePath().toLocal8Bit().constData(), 0);

        TApdComPort port;
        port.SetPorts(ports);
        port.SetComNumber(5);
        // Keeps a copy of the exception, so that it can be checked after the handler and the block
        // around it have ended.
        std::optional<EAPDException> echec;
        {
            // Root passes file permission checks, so mode 0 alone would refuse it nothing. The
            // ordinary user lasts for the attempt only: the optional is destroyed with this block,
            // before the checks.
            std::optional<TUtilisateurOrdinaire> utilisateur;
            if (c.cause == ceDroits) {
                ASSERT_TRUE(utilisateur.emplace().Ordinaire());
            }
            try {
                port.SetOpen(true);
            } catch (const EAPDException& e) {
                echec = e;
            }
        }
        ASSERT_TRUE(echec.has_value());
        EXPECT_EQ(echec->cause, c.cause);
        EXPECT_TRUE(QString::fromUtf8(echec->what()).contains(QString::fromUtf8(c.raison)))
            << echec->what();
        EXPECT_FALSE(port.Open());
    }
}

// A process that is gone: its id names no one any more.
pid_t ProcessusDisparu()
{
    // The child leaves through _exit so that it does not flush the test program's buffers or run
    // its exit handlers. The parent must wait for it: an unreaped child stays a zombie, and its id
    // would still count as a live process.
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// A live process of another account, under a program name of its own, as a
// terminal program holding a port would be.
class TAutreProgramme
{
public:
    TAutreProgramme(const char* nom, uid_t uid) : pid_(::fork())
    {
        // Only the child goes on from here. It changes its group before its user, because once it
        // has given up root it may no longer change the group.
        if (pid_ != 0) return;
        ::prctl(PR_SET_NAME, nom);
        ::syscall(SYS_setresgid, uid, uid, uid);
        ::syscall(SYS_setresuid, uid, uid, uid);
        // The child never leaves the constructor, so it cannot run the rest of the test a second
        // time. The destructor's SIGKILL ends it.
        for (;;) ::pause();
    }
    ~TAutreProgramme()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    // A copy would kill and wait for the same process twice.
    TAutreProgramme(const TAutreProgramme&) = delete;
    TAutreProgramme& operator=(const TAutreProgramme&) = delete;
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_;
};

// A file of the shared lock folder, gone with the test case whatever ends it.
struct TFichierEnleve : QString {
    ~TFichierEnleve() { QFile::remove(*this); }
};

constexpr uid_t kNobody = 65534;
constexpr uid_t kAutreCompte = 4242;

// The lock files of the system's lock folder, for real: what another
// program left there decides whether the port opens, and the open port
// leaves its own (with the tty in exclusive mode) for the others.
TEST(ComPort, HonoursALiveLockNamingItsHolderAndPassesAStaleOne)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another account's lock files are made as root";
    TAutreProgramme minicom("minicom", kNobody);
    // The same text is expected whichever form the lock file has. The UUCP form holds only a
    // process number, so the program's name has to be found from the process.
    const QString vivant = QStringLiteral("minicom, processus %1 de nobody").arg(minicom.Pid());
    const struct {
        const char* cas;
        QByteArray contenu; // of the lock file left there; none when empty
        uid_t proprietaire;
        bool ordinaire;    // opened as an ordinary user
        const char* refus; // what the refusal names; opens when null
    } cas[] = {
        {"no lock", {}, 0, false, nullptr},
        {"stale, ours", QByteArray::number(ProcessusDisparu()) + "\n", 0, false, nullptr},
        {"stale, another account's",
         QByteArray::number(ProcessusDisparu()).rightJustified(10) + "\n", kAutreCompte, true,
         nullptr},
        {"unreadable", "\x01\x02", kAutreCompte, true, nullptr},
        {"live, UUCP form", QByteArray::number(minicom.Pid()).rightJustified(10) + "\n", kNobody,
         true, "live"},
        {"live, Qt's form", QByteArray::number(minicom.Pid()) + "\nminicom\nhote\n", kNobody, false,
         "live"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // The tty is made open to everyone, so in the rows run as an ordinary user a refusal can
        // come only from the lock.
        TPtyPair pty;
        ::chmod(pty.SlavePath().toLocal8Bit().constData(), 0666);
        // Reading the lock first tells which file belongs to this tty. The port is declared later,
        // so it closes before this file is removed.
        const TFichierEnleve fichier{LitVerrou(pty.SlavePath()).fichier};
        ASSERT_FALSE(fichier.isEmpty());
        if (!c.contenu.isEmpty()) {
            testenv::WriteFile(fichier, c.contenu);
            ASSERT_EQ(::chown(fichier.toLocal8Bit().constData(), c.proprietaire, c.proprietaire),
                      0);
        }
        TApdComPort port;
        port.SetPorts(TComPortTable({{1, pty.SlavePath()}}));
        std::optional<EAPDException> echec;
        {
            std::optional<TUtilisateurOrdinaire> utilisateur;
            if (c.ordinaire) {
                ASSERT_TRUE(utilisateur.emplace().Ordinaire());
            }
            try {
                port.SetOpen(true);
            } catch (const EAPDException& e) {
                echec = e;
            }
        }
        if (c.refus) {
            ASSERT_TRUE(echec.has_value());
            EXPECT_EQ(echec->cause, ceOccupe);
            EXPECT_TRUE(QString::fromUtf8(echec->what()).endsWith(" : port utilisé par " + vivant))
                << echec->what();
        } else {
            ASSERT_FALSE(echec.has_value()) << echec->what();
            // The tty is ours alone, and the lock of its name says so unless
            // another account's stale one stays in the way.
            const int fd = ::open(pty.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
            // Exclusive mode refuses further opens with EBUSY except to a privileged process, so
            // this second open works because the test runs as root. The flag starts at 0 so that a
            // failed query cannot pass for a set one.
            int exclusif = 0;
            EXPECT_EQ(::ioctl(fd, TIOCGEXCL, &exclusif), 0);
            EXPECT_EQ(exclusif, 1);
            ::close(fd);
            const TVerrou v = LitVerrou(pty.SlavePath());
            // The other account's stale file is still in place although the port is open. In the
            // remaining rows that open, the file now names this process.
            if (c.proprietaire == kAutreCompte) {
                EXPECT_EQ(v.etat, evPerime);
            } else {
                EXPECT_EQ(v.etat, evTenu);
                EXPECT_EQ(v.detenteur.pid, ::getpid());
            }
            port.SetOpen(false);
            // Closing removes the port's own lock and leaves the other account's file untouched.
            EXPECT_EQ(LitVerrou(pty.SlavePath()).etat,
                      c.proprietaire == kAutreCompte ? evPerime : evLibre);
        }
    }
}

// A device reached through a link (/dev/serial/by-id/...) takes the lock of
// its own name, so a program that opens it by that name sees it held.
TEST(ComPort, ADeviceReachedThroughALinkTakesTheLockOfItsOwnName)
{
    if (::geteuid() != 0) GTEST_SKIP() << "the holder is named as root";
    TPtyPair pty;
    const QString lien = testenv::FreshDir("by-id") + "/usb-Kovalt-if00-port0";
    ASSERT_TRUE(QFile::link(pty.SlavePath(), lien));
    // Both numbers lead to one tty, the first through the link. A lock named after the link would
    // let the second port open it too.
    const TComPortTable ports({{1, lien}, {2, pty.SlavePath()}});
    TApdComPort parLien, parNom;
    parLien.SetPorts(ports);
    parNom.SetPorts(ports);
    parLien.SetComNumber(1);
    parNom.SetComNumber(2);
    parLien.SetOpen(true);
    try {
        parNom.SetOpen(true);
        ADD_FAILURE() << "opened twice";
    } catch (const EAPDException& e) {
        EXPECT_EQ(e.cause, ceOccupe);
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(
            QStringLiteral(", processus %1 de root").arg(::getpid())))
            << e.what();
    }
    parLien.SetOpen(false);
    // The refusal lasted only as long as the first port held the tty; the same object can now open
    // it.
    EXPECT_NO_THROW(parNom.SetOpen(true));
}

// The instrument hangs up; whichever operation comes first must say so.
TEST(ComPort, AVanishedPortThrowsAndClosesOnce)
{
    // Each entry is the first operation to meet the hang-up, on a fresh pair and port. The null
    // one makes no call, so the event loop alone must notice.
    const std::pair<const char*, std::function<void(TApdComPort&)>> firsts[] = {
        {"CharReady", [](TApdComPort& p) { p.CharReady(); }},
        {"PutString", [](TApdComPort& p) { p.PutString("*IDN?\r"); }},
        {"ProcessCommunications", [](TApdComPort& p) { p.ProcessCommunications(); }},
        {"event loop", nullptr},
    };
    for (const auto& [name, first] : firsts) {
        SCOPED_TRACE(name);
        TPtyPair pty;
        TApdComPort port;
        port.SetPorts(TComPortTable({{1, pty.SlavePath()}}));
        int closes = 0;
        QObject::connect(&port, &TApdComPort::PortClose, [&] { ++closes; });
        // GetChar throws on an empty buffer, so calling this handler for a hang-up that brought no
        // data would raise an exception.
        port.OnTriggerAvail = [](TApdComPort& p, quint16) { p.GetChar(); };
        port.SetOpen(true);
        pty.HangUp();

        if (first)
            EXPECT_THROW(first(port), EAPDException);
        else
            EXPECT_TRUE(PumpUntil([&] { return closes == 1; }));
        // The failure lasts: after the first report every operation throws and the port counts as
        // closed.
        EXPECT_THROW(port.CharReady(), EAPDException);
        EXPECT_THROW(port.GetChar(), EAPDException);
        EXPECT_THROW(port.PutString("x"), EAPDException);
        EXPECT_THROW(port.ProcessCommunications(), EAPDException);
        EXPECT_FALSE(port.Open());
        // Leaves time for a late second PortClose to show up. The explicit close that follows must
        // not announce one either, so the count stays at 1.
        PumpUntil([] { return false; }, 100);
        EXPECT_NO_THROW(port.SetOpen(false));
        EXPECT_EQ(closes, 1);
    }
}

} // namespace
