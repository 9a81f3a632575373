#pragma once

#include <QDeadlineTimer>

// The unit of the link's time-outs: 55 ms. A wait of n ticks ends when the
// tick count passes its value at the start plus n, so it lasts between n and
// n + 1 ticks depending on where in a tick it started.
inline constexpr int kMsParTick = 55;

quint32 TickCount();

class TAttenteTicks
{
public:
    explicit TAttenteTicks(int ticks);
    bool Ecoulee() const;
    // When the wait ends, for blocking in the event loop until then.
    QDeadlineTimer Echeance() const;

private:
    quint32 fin_; // last tick still inside the wait
};
