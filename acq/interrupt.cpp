#include "acq/interrupt.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{

int ecriture = -1; // the pipe's write end, for the handler

void Gestionnaire(int)
{
    const char c = 'i';
    // Nothing else is safe in a signal handler; a full pipe already says it.
    [[maybe_unused]] const ssize_t n = ::write(ecriture, &c, 1);
}

} // namespace

TInterruption::TInterruption()
{
    if (::pipe2(tube_, O_CLOEXEC | O_NONBLOCK) != 0) return; // Ctrl+C then ends at once
    ecriture = tube_[1];
    avis_ = new QSocketNotifier(tube_[0], QSocketNotifier::Read, this);
    connect(avis_, &QSocketNotifier::activated, this, &TInterruption::Lit);
    struct sigaction action {
    };
    action.sa_handler = Gestionnaire;
    sigemptyset(&action.sa_mask);
    // The second Ctrl+C finds the default handling back.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

TInterruption::~TInterruption()
{
    std::signal(SIGINT, SIG_DFL);
    delete avis_;
    ecriture = -1;
    for (int fd : tube_)
        if (fd >= 0) ::close(fd);
}

void TInterruption::Lit()
{
    char c;
    while (::read(tube_[0], &c, 1) == 1) {
    }
    if (arrivee_) return;
    arrivee_ = true;
    emit Recue();
}
