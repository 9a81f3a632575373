#include "acq/interrupt.h"

#include <QSocketNotifier>
#include <fcntl.h>
#include <unistd.h>

namespace
{

int ecriture = -1; // the pipe's write end, for the handler

void Gestionnaire(int signal)
{
    const char c = char(signal);
    // Nothing else is safe in a signal handler; a full pipe already says it.
    [[maybe_unused]] const ssize_t n = ::write(ecriture, &c, 1);
}

} // namespace

TInterruption::TInterruption()
{
    if (::pipe2(tube_, O_CLOEXEC | O_NONBLOCK) != 0) return; // the signals then end it at once
    ecriture = tube_[1];
    avis_ = new QSocketNotifier(tube_[0], QSocketNotifier::Read, this);
    connect(avis_, &QSocketNotifier::activated, this, &TInterruption::Lit);
    for (std::size_t i = 0; i < kSignaux.size(); ++i) {
        struct sigaction action {
        };
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        if (kSignaux[i] == SIGPIPE) {
            action.sa_handler = SIG_IGN;
        } else {
            action.sa_handler = Gestionnaire;
            // The second Ctrl+C or SIGTERM finds the default handling back.
            if (kSignaux[i] != SIGHUP) action.sa_flags |= SA_RESETHAND;
        }
        sigaction(kSignaux[i], &action, &anciens_[i]);
    }
}

TInterruption::~TInterruption()
{
    if (avis_)
        for (std::size_t i = 0; i < kSignaux.size(); ++i)
            sigaction(kSignaux[i], &anciens_[i], nullptr);
    delete avis_;
    ecriture = -1;
    for (int fd : tube_)
        if (fd >= 0) ::close(fd);
}

void TInterruption::Lit()
{
    const bool premier = signal_ == 0;
    char c;
    while (::read(tube_[0], &c, 1) == 1)
        if (signal_ == 0) signal_ = static_cast<unsigned char>(c);
    if (premier && signal_ != 0) emit Recue();
}
