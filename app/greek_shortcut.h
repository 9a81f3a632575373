#pragma once

#include <QObject>

// Ctrl with a Latin letter a..x types the paired Greek letter (Ctrl+Shift
// the capital) into whatever has the focus, in every window of the program:
// channel names such as "φ" or "Δt" are common in the analysis host. Ctrl+C
// and Ctrl+V stay copy and paste while a text edit has the focus; y and z
// are never translated; Ctrl with Alt (AltGr) is left to the keyboard.
// In a text edit the letter wins over a window's shortcut; elsewhere the
// shortcut wins (Ctrl+P on a graph prints) and a press that none takes
// still arrives as the letter.
//
// Install it once on the application; it holds no state.
class TRaccourciGrec : public QObject
{
public:
    using QObject::QObject;

    // The Greek letter paired with the Latin letter a..x (either case), or
    // a null QChar for any other character. v has no pair and stays v.
    static QChar LettreGrecque(QChar latine, bool capitale);

    bool eventFilter(QObject* watched, QEvent* event) override;
};
