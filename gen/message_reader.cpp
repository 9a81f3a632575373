#include "gen/message_reader.h"

#include <QString>
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <linux/usb/tmc.h>
#include <mutex>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "gen/generator_error.h"
#include "platform/system_error.h"

namespace
{

// A silent generator stops the sweep after 2 s; the driver's own wait is
// made to end then too, rather than after its default 5 s.
constexpr unsigned kDelaiPiloteMs = 2000;

} // namespace

struct TLecteurMessages::TEtat {
    std::mutex verrou;
    std::condition_variable signal;
    int demandes = 0;
    bool fin = false;
    int peripherique = -1;
    int entree = -1; // our end of the socket pair

    void Lit()
    {
        char tampon[4096];
        for (;;) {
            const ssize_t n = read(peripherique, tampon, sizeof tampon);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return; // the driver's time-out, or the device gone
            // The other end may be closed already: no SIGPIPE for that.
            if (send(entree, tampon, static_cast<size_t>(n), MSG_NOSIGNAL) < 0) return;
            if (tampon[n - 1] == '\n') return;
        }
    }

    void Tourne()
    {
        std::unique_lock garde(verrou);
        for (;;) {
            signal.wait(garde, [this] { return fin || demandes > 0; });
            if (fin) break;
            --demandes;
            garde.unlock();
            Lit();
            garde.lock();
        }
        close(peripherique);
        close(entree);
    }
};

TLecteurMessages::TLecteurMessages(int peripherique, const QString& nom)
    : etat_(std::make_shared<TEtat>())
{
    int paire[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, paire) != 0) {
        const int erreur = errno;
        close(peripherique);
        throw EGenerateur(
            QStringLiteral("Ouverture impossible de %1 : %2").arg(nom, SystemMessage(erreur)));
    }
    // Our end blocks: the thread waits there only while the UI side is slow.
    const int drapeaux = fcntl(paire[0], F_GETFL);
    fcntl(paire[0], F_SETFL, drapeaux & ~O_NONBLOCK);
    unsigned delai = kDelaiPiloteMs;
    ioctl(peripherique, USBTMC_IOCTL_SET_TIMEOUT, &delai); // a stand-in file has none
    etat_->peripherique = peripherique;
    etat_->entree = paire[0];
    sortie_ = paire[1];
    std::thread([etat = etat_] { etat->Tourne(); }).detach();
}

TLecteurMessages::~TLecteurMessages()
{
    {
        std::lock_guard garde(etat_->verrou);
        etat_->fin = true;
    }
    etat_->signal.notify_one();
    close(sortie_);
}

void TLecteurMessages::Demande()
{
    {
        std::lock_guard garde(etat_->verrou);
        ++etat_->demandes;
    }
    etat_->signal.notify_one();
}
