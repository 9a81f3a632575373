/*
 * Runs the same exchange over the two ways other than the serial line, a device file and a TCP
 * connection, both ending at a simulated generator's pty. For TCP, a relay thread carries the
 * bytes between a loopback socket and that pty. The simulator's own setting confirms that the
 * frequency arrived, and a last case checks the message for a port that does not answer.
 */
#include <arpa/inet.h>
#include <array>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "gen/generator_error.h"
#include "generator_pair.h"

namespace
{

// A generator on the LAN: a listener on 127.0.0.1 whose one connection is
// relayed both ways to a simulated generator's pty.
class RelaisReseau
{
public:
    explicit RelaisReseau(const std::string& tty)
    {
        ecoute_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port was left at 0, so the system picks a free one, which getsockname reads back
        // below.
        bind(ecoute_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(ecoute_, 1);
        socklen_t taille = sizeof a;
        getsockname(ecoute_, reinterpret_cast<sockaddr*>(&a), &taille);
        port = ntohs(a.sin_port);
        pty_ = open(tty.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        // Started last: the thread uses both descriptors without a lock, and the socket already
        // listens when the constructor returns.
        fil_ = std::thread([this] { Relaie(); });
    }
    ~RelaisReseau()
    {
        // The thread must have ended before its descriptors are closed; its poll wakes at least
        // every 20 ms to see the flag.
        fin_ = true;
        fil_.join();
        close(pty_);
        close(ecoute_);
    }

    quint16 port = 0;

private:
    void Relaie()
    {
        int client = -1;
        while (!fin_) {
            // The first slot watches the listener until a client is accepted, then that client, so
            // one connection is served.
            std::array<pollfd, 2> fds{
                {{client < 0 ? ecoute_ : client, POLLIN, 0}, {pty_, POLLIN, 0}}};
            if (poll(fds.data(), fds.size(), 20) <= 0) continue;
            if (client < 0) {
                if (fds[0].revents & POLLIN)
                    client = accept4(ecoute_, nullptr, nullptr, SOCK_CLOEXEC);
                continue;
            }
            std::array<char, 512> tampon{};
            if (fds[0].revents & POLLIN) {
                const ssize_t n = read(client, tampon.data(), tampon.size());
                // 0 means that the client has closed; the relay ends and accepts no other.
                if (n <= 0) break;
                [[maybe_unused]] ssize_t e = write(pty_, tampon.data(), static_cast<size_t>(n));
            }
            if (fds[1].revents & POLLIN) {
                const ssize_t n = read(pty_, tampon.data(), tampon.size());
                if (n > 0) [[maybe_unused]]
                    ssize_t e = write(client, tampon.data(), static_cast<size_t>(n));
            }
        }
        if (client >= 0) close(client);
    }

    int ecoute_ = -1;
    int pty_ = -1;
    std::atomic<bool> fin_{false};
    std::thread fil_;
};

// A port of 127.0.0.1 where nobody listens.
quint16 PortFerme()
{
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t taille = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &taille);
    // The port was bound but never listened on, and is released here, so a connection to it is
    // refused.
    close(s);
    return ntohs(a.sin_port);
}

void SetsAFrequency(TGenerateur& g, const sim::GeneratorSimulator& s)
{
    EXPECT_EQ(g.Identifie(), QString::fromStdString(s.Identity()));
    g.Prepare(2);
    EXPECT_EQ(g.RegleFrequence(440), 440);
    EXPECT_EQ(s.Setting().frequencyHz, 440);
}

} // namespace

TEST(VoieGenerateur, ReachesAGeneratorAsAFileMessageByMessage)
{
    // A pty stands for the USB device: the program reads it only when a reply is due.
    GenerateurSimule g(fgRigol);
    TGenerateur usb(fgRigol,
                    {vgUsbtmc, QString::fromStdString(g.sim.TtyPath()), {}, kPortReseauGen});
    SetsAFrequency(usb, g.sim);
}

TEST(VoieGenerateur, ReachesAGeneratorOnTheLan)
{
    GenerateurSimule g(fgScpi);
    RelaisReseau relais(g.sim.TtyPath());
    TGenerateur lan(fgScpi, *LitAdresseGen(QStringLiteral("tcp://127.0.0.1:%1").arg(relais.port)));
    SetsAFrequency(lan, g.sim);
    EXPECT_EQ(lan.Nom(), QStringLiteral("générateur scpi sur tcp://127.0.0.1:%1").arg(relais.port));

    const quint16 ferme = PortFerme();
    TGenerateur personne(fgScpi, *LitAdresseGen(QStringLiteral("tcp://127.0.0.1:%1").arg(ferme)));
    try {
        personne.Ouvre();
        // Without this line, an opening that succeeded would let the test pass.
        ADD_FAILURE() << "connected to a closed port";
    } catch (const EGenerateur& e) {
        // Just the start is compared, up to the colon; the reason that follows is left open.
        EXPECT_TRUE(e.message.startsWith(
            QStringLiteral("Connexion impossible à tcp://127.0.0.1:%1 : ").arg(ferme)))
            << e.message.toStdString();
    }
}
