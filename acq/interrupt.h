#pragma once

#include <QObject>
#include <array>
#include <csignal>

class QSocketNotifier;

// The signals that ask a run to stop (Ctrl+C's SIGINT, SIGTERM, and SIGHUP
// when the terminal closes) as an event of the event loop: the first is
// turned into the signal Recue, delivered by whatever wait is running (every
// wait on the line serves the event loop), so the acquisition stops as its
// Stop button would make it and puts the instrument back. A second SIGINT
// or SIGTERM ends the program at once, as usual; SIGHUP never does, since a
// closing terminal may send it twice (the terminal, then its shell).
//
// While the object lives, a write to a pipe nobody reads any more fails
// (EPIPE) instead of ending the program: once the terminal is gone, whatever
// read standard error may be gone too, and the instrument must still be put
// back. The former handling is back once the object is gone. One at a time.
class TInterruption : public QObject
{
    Q_OBJECT
public:
    TInterruption();
    ~TInterruption() override;
    TInterruption(const TInterruption&) = delete;
    TInterruption& operator=(const TInterruption&) = delete;

    // The first stop signal that came, 0 while none has.
    int Signal() const { return signal_; }

signals:
    void Recue();

private:
    void Lit();

    static constexpr std::array<int, 4> kSignaux = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

    int tube_[2] = {-1, -1};
    QSocketNotifier* avis_ = nullptr;
    std::array<struct sigaction, kSignaux.size()> anciens_{};
    int signal_ = 0;
};
