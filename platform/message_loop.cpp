#include "platform/message_loop.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

void ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace
{

// Sleeps until the deadline, to the microsecond, serving nothing.
void SleepUntil(QDeadlineTimer deadline)
{
    const qint64 ns = deadline.remainingTimeNSecs();
    if (ns <= 0) return;
    timespec pause{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

} // namespace

void WaitMessage(QDeadlineTimer deadline)
{
    if (deadline.hasExpired()) {
        ProcessMessages();
        return;
    }
    // The event loop's timers count whole milliseconds and round the time
    // left up, so a wait re-armed after an early wake-up could end up to a
    // millisecond late, and a drain of the line with it. The loop is given
    // the whole milliseconds; the last fraction is slept here.
    const qint64 ms = deadline.isForever() ? -1 : deadline.remainingTimeNSecs() / 1'000'000;
    if (ms == 0) {
        SleepUntil(deadline);
        ProcessMessages();
        return;
    }
    // The timer is the event that ends the sleep when nothing else comes.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    if (ms > 0) wake.start(static_cast<int>(std::min<qint64>(ms, INT_MAX)));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

quint32 GetTickCount()
{
    static const QElapsedTimer start = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<quint32>(start.elapsed());
}

void Sleep(int ms)
{
    if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}
