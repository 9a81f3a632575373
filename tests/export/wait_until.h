#pragma once

#include <QDeadlineTimer>
#include <functional>

#include "platform/message_loop.h"

// Serves the event loop until the condition holds or ms have passed; the
// condition's last value.
inline bool AttendQue(const std::function<bool()>& condition, int ms = 5000)
{
    const QDeadlineTimer limite(ms);
    while (!condition() && !limite.hasExpired())
        WaitMessage(QDeadlineTimer(qMin<qint64>(limite.remainingTime(), 20)));
    return condition();
}
