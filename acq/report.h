#pragma once

#include <QString>

// Exit statuses of kovalt-acq.
enum TStatutSortie {
    ssReussite = 0,
    ssEchec = 1, // the instrument, the line or the output failed
    ssUsage = 2, // bad command line
};

// After a stop signal, the status shells report for a process it ended:
// 130 after Ctrl+C, 143 after SIGTERM, 129 after SIGHUP.
constexpr int StatutSignal(int signal)
{
    return 128 + signal;
}

// One line on standard error: the program's name and the message, in the
// words the window would show it with.
void Signale(const QString& message);
