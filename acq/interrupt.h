#pragma once

#include <QObject>

class QSocketNotifier;

// Ctrl+C as an event of the event loop: the first SIGINT is turned into the
// signal Recue, delivered by whatever wait is running (every wait on the
// line serves the event loop), so the acquisition stops as its Stop button
// would make it. A second SIGINT ends the program at once, as usual. The
// default handling is back once the object is gone. One at a time.
class TInterruption : public QObject
{
    Q_OBJECT
public:
    TInterruption();
    ~TInterruption() override;
    TInterruption(const TInterruption&) = delete;
    TInterruption& operator=(const TInterruption&) = delete;

    bool Arrivee() const { return arrivee_; }

signals:
    void Recue();

private:
    void Lit();

    int tube_[2] = {-1, -1};
    QSocketNotifier* avis_ = nullptr;
    bool arrivee_ = false;
};
