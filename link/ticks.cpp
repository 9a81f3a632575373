/*
 * Counts time in whole 55 ms ticks and turns a wait's last tick into a Qt deadline.
 */
#include "link/ticks.h"

#include "platform/message_loop.h"

quint32 TickCount()
{
    return GetTickCount() / kMsParTick;
}

TAttenteTicks::TAttenteTicks(int ticks) : fin_(TickCount() + static_cast<quint32>(ticks)) {}

bool TAttenteTicks::Ecoulee() const
{
    return TickCount() > fin_;
}

QDeadlineTimer TAttenteTicks::Echeance() const
{
    // One tick past fin_, to agree with Ecoulee: fin_ = 10 ends at 605 ms.
    const qint64 finMs = (static_cast<qint64>(fin_) + 1) * kMsParTick;
    // Floored at 0 because Qt takes -1 as never expiring.
    return QDeadlineTimer(std::max<qint64>(0, finMs - GetTickCount()));
}
