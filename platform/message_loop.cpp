#include "platform/message_loop.h"

#include <algorithm>
#include <climits>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

void ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WaitMessage(QDeadlineTimer deadline)
{
    if (deadline.hasExpired()) {
        ProcessMessages();
        return;
    }
    // The timer is the event that ends the sleep when nothing else comes.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    if (!deadline.isForever())
        wake.start(static_cast<int>(std::min<qint64>(deadline.remainingTime(), INT_MAX)));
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
