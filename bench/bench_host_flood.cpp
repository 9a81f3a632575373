// How long one peer of the command service waits for the answer to an empty
// transaction while fifteen others pipeline 7 000 each (105 000 in all),
// against the same peer on a quiet server, in the same run. The server runs
// on this thread's event loop, as in the program; the peers are threads on
// plain sockets of this machine, and every wait of theirs has a deadline, so
// the run ends by itself whatever the server does.
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench_support.h"
#include "platform/dde/folder.h"
#include "platform/dde/frame.h"
#include "platform/dde/server.h"
#include "platform/message_loop.h"

namespace
{

constexpr int kPairsFlot = 15;
constexpr int kParPair = 7000;
constexpr int kSondesSeule = 200;  // answers of the baseline
constexpr int kSondesMax = 2000;   // answers the probing peer waits for at most during the flood
constexpr int kPauseSondeMs = 5;   // between two of them
constexpr int kPatienceMs = 30000; // for any one read or write of a peer
constexpr double kCibleMs = 100;

const QByteArray kVide = ddeframe::Encode("");

using Horloge = std::chrono::steady_clock;

int Connecte(const QByteArray& chemin)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    std::memcpy(adresse.sun_path, chemin.constData(), size_t(chemin.size()) + 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0) return fd;
    ::close(fd);
    return -1;
}

// Waits for fd to be ready for what events asks; false after kPatienceMs.
bool Pret(int fd, short events)
{
    pollfd p{fd, events, 0};
    return ::poll(&p, 1, kPatienceMs) == 1 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
}

// One flooding peer: writes its transactions as fast as the server takes
// them and reads the answers as they come; true when all were answered.
bool Inonde(const QByteArray& chemin)
{
    const int fd = Connecte(chemin);
    if (fd < 0) return false;
    const QByteArray tout = kVide.repeated(kParPair);
    qsizetype ecrits = 0;
    int acks = 0;
    while (acks < kParPair) {
        pollfd p{fd, short(POLLIN | (ecrits < tout.size() ? POLLOUT : 0)), 0};
        if (::poll(&p, 1, kPatienceMs) != 1 || (p.revents & (POLLERR | POLLHUP))) break;
        if (p.revents & POLLOUT) {
            const ssize_t n =
                ::send(fd, tout.constData() + ecrits, size_t(tout.size() - ecrits), MSG_NOSIGNAL);
            if (n > 0) ecrits += n;
        }
        if (p.revents & POLLIN) {
            char tampon[4096];
            const ssize_t n = ::recv(fd, tampon, sizeof tampon, 0);
            if (n <= 0) break;
            acks += int(std::count(tampon, tampon + n, '\n'));
        }
    }
    ::close(fd);
    return acks == kParPair;
}

// The probing peer: one empty transaction at a time, each answer timed,
// until `fin` is set or after `max` answers; the times in milliseconds.
std::vector<double> Sonde(const QByteArray& chemin, const std::atomic<bool>& fin, int max)
{
    std::vector<double> temps;
    const int fd = Connecte(chemin);
    if (fd < 0) return temps;
    while (!fin && int(temps.size()) < max) {
        const auto depart = Horloge::now();
        if (::send(fd, kVide.constData(), size_t(kVide.size()), MSG_NOSIGNAL) != kVide.size())
            break;
        char reponse[sizeof ddeframe::kAck - 1];
        size_t lus = 0;
        while (lus < sizeof reponse && Pret(fd, POLLIN)) {
            const ssize_t n = ::recv(fd, reponse + lus, sizeof reponse - lus, 0);
            if (n <= 0) break;
            lus += size_t(n);
        }
        if (lus < sizeof reponse) break;
        temps.push_back(std::chrono::duration<double, std::milli>(Horloge::now() - depart).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(kPauseSondeMs));
    }
    ::close(fd);
    return temps;
}

// Serves the event loop until every peer has ended.
void ServeJusquA(const std::atomic<int>& restants)
{
    while (restants > 0) WaitMessage(QDeadlineTimer(5));
}

// The probing peer's worst answer of each benchmark, for the summary.
double gPireSeule = -1;
double gPireFlot = -1;

void Rapport(benchmark::State& state, std::vector<double> temps, double& pire)
{
    if (temps.empty()) {
        state.SkipWithError("the probing peer got no answer");
        return;
    }
    std::sort(temps.begin(), temps.end());
    state.counters["answers"] = double(temps.size());
    state.counters["median_ms"] = temps[temps.size() / 2];
    state.counters["worst_ms"] = pire = temps.back();
}

QByteArray Chemin()
{
    return QFile::encodeName(ConversationPath(QStringLiteral("kovalt"), QStringLiteral("Banc")));
}

// The baseline: the probing peer alone.
void BM_SondeSeule(benchmark::State& state)
{
    TServeurDDE serveur;
    serveur.OnExecuteMacro = [](const QStringList&, bool) {};
    if (!serveur.Open(QStringLiteral("kovalt"), QStringLiteral("Banc"))) {
        state.SkipWithError("the service cannot be opened");
        return;
    }
    std::vector<double> temps;
    for (auto _ : state) {
        const std::atomic<bool> jamais{false};
        std::atomic<int> restants{1};
        std::thread sonde([&] {
            temps = Sonde(Chemin(), jamais, kSondesSeule);
            --restants;
        });
        ServeJusquA(restants);
        sonde.join();
    }
    Rapport(state, temps, gPireSeule);
}
BENCHMARK(BM_SondeSeule)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_SondePendantLeFlot(benchmark::State& state)
{
    TServeurDDE serveur;
    qint64 transactions = 0;
    serveur.OnExecuteMacro = [&](const QStringList&, bool) { ++transactions; };
    if (!serveur.Open(QStringLiteral("kovalt"), QStringLiteral("Banc"))) {
        state.SkipWithError("the service cannot be opened");
        return;
    }
    std::vector<double> temps;
    std::atomic<int> servis{0};
    for (auto _ : state) {
        std::atomic<bool> fin{false};
        std::atomic<int> restants{kPairsFlot + 1};
        std::vector<std::thread> flot;
        for (int i = 0; i < kPairsFlot; ++i)
            flot.emplace_back([&] {
                if (Inonde(Chemin())) ++servis;
                if (--restants == 1) fin = true;
            });
        std::thread sonde([&] {
            temps = Sonde(Chemin(), fin, kSondesMax);
            --restants;
        });
        ServeJusquA(restants);
        for (std::thread& t : flot) t.join();
        sonde.join();
    }
    state.counters["flood_peers_answered"] = servis.load();
    state.counters["transactions"] = double(transactions);
    Rapport(state, temps, gPireFlot);
}
BENCHMARK(BM_SondePendantLeFlot)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kovalt-bench-XXXXXX"));
    qputenv("XDG_RUNTIME_DIR", (home.path() + "/run").toUtf8());
    QDir().mkpath(home.path() + "/run");
    QFile::setPermissions(home.path() + "/run",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCoreApplication app(argc, argv);
    LanceEtMesure(argc, argv);
    if (gPireSeule >= 0 && gPireFlot >= 0)
        std::printf("16th peer, worst answer during the flood: %.1f ms (target <= %.0f ms; "
                    "alone: %.1f ms)\n",
                    gPireFlot, kCibleMs, gPireSeule);
    return 0;
}
