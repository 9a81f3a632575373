/*
 * Checks waiting and message handling against real time: a wait costs next to no CPU, ends early
 * when another thread posts an event, and a pass over the pending messages returns promptly. The
 * tests compare a wall clock with loose bounds, and the first one also reads the CPU time of the
 * calling thread alone.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>

#include "platform/message_loop.h"

namespace
{

double ThreadCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    // Both times are summed in microseconds before the division: 1 s plus 250000 us gives 1250000,
    // returned as 1250.0 ms.
    const long us = (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000L + u.ru_utime.tv_usec +
                    u.ru_stime.tv_usec;
    return static_cast<double>(us) / 1e3;
}

TEST(MessageLoop, WaitingUntilTheDeadlineSleepsInsteadOfSpinning)
{
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = ThreadCpuMs();
    const QDeadlineTimer deadline(500);
    while (!deadline.hasExpired()) WaitMessage(deadline);
    const double cpu = ThreadCpuMs() - cpuBefore;
    EXPECT_GE(wall.elapsed(), 500);
    EXPECT_LT(cpu, 0.05 * static_cast<double>(wall.elapsed())) << cpu << " ms of CPU";
}

TEST(MessageLoop, AnEventPostedFromAnotherThreadEndsTheWait)
{
    std::atomic<bool> ran{false};
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        QMetaObject::invokeMethod(
            qApp, [&] { ran = true; }, Qt::QueuedConnection);
    });
    QElapsedTimer wall;
    wall.start();
    // The event is posted after about 100 ms. The long deadline keeps a missed wake-up from
    // hanging the test, and the 2000 ms bound then tells the two apart.
    const QDeadlineTimer deadline(5000);
    while (!ran && !deadline.hasExpired()) WaitMessage(deadline);
    poster.join();
    EXPECT_TRUE(ran);
    EXPECT_LT(wall.elapsed(), 2000);
}

TEST(MessageLoop, ProcessMessagesNeverWaitsAndTheTickAdvances)
{
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < 100; ++i) ProcessMessages();
    WaitMessage(QDeadlineTimer(0));
    EXPECT_LT(wall.elapsed(), 250);

    // The unsigned difference stays right even if the 32-bit tick wraps between the two readings.
    const quint32 before = GetTickCount();
    Sleep(60);
    EXPECT_GE(GetTickCount() - before, 60u);
}

} // namespace
