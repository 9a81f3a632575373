#pragma once

#include <QString>

// Exit statuses of kovalt-acq.
enum TStatutSortie {
    ssReussite = 0,
    ssEchec = 1,       // the instrument, the line or the output failed
    ssUsage = 2,       // bad command line
    ssInterrompu = 130 // Ctrl+C, as shells report a process ended by SIGINT
};

// One line on standard error: the program's name and the message, in the
// words the window would show it with.
void Signale(const QString& message);
