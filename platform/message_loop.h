#pragma once

#include <QDeadlineTimer>
#include <QtGlobal>

// Waiting on the UI thread. Every wait of the program serves the window
// meanwhile, so Stop, painting, timers and host requests run during it.

// Handles the pending events (those posted from other threads too); never waits.
void ProcessMessages();

// Handles the pending events; when there are none, sleeps in the event loop
// until one arrives or the deadline passes. It does not spin: callers loop on
// it until their condition or their deadline. The last fraction of a
// millisecond before the deadline is slept outside the loop, so the wait
// ends on time rather than on the loop's next whole millisecond.
void WaitMessage(QDeadlineTimer deadline);

// Monotonic milliseconds since the first call.
quint32 GetTickCount();

// Blocks the thread for ms milliseconds without serving the window.
void Sleep(int ms);
