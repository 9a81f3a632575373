#pragma once

#include <QString>

class QWidget;

// A control's hint is "short|long": the short part before the first "|" is
// its tool tip, the long part after it goes to the status line of the main
// window while the pointer rests on the control. A hint without "|" serves
// as both.
QString ShortHint(const QString& hint);
QString LongHint(const QString& hint);

// Gives the control its hint. Qt then raises status-tip events on the
// pointer's arrival (long hint) and departure (empty text); the main window
// turns them into the text of its status line.
void SetHint(QWidget* control, const QString& hint);
