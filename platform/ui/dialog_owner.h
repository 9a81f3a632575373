#pragma once

class QDialog;
class QWidget;

// Where the program's windows and dialogs open, and whom a dialog belongs
// to while it is open.

// Puts the window's client area at the centre of its screen (its owner's
// screen for a window that has one). A dialog that does this each time it
// is shown opens at the same place every time, whatever the window manager
// made of its frame the time before.
void CentreSurEcran(QWidget& fenetre);

// Runs a dialog made once for the run modally for the window that opens it.
// For that time the dialog belongs to that window, so the window manager
// gives that window the focus back when it closes and does not raise the
// dialog's usual owner over it; the usual owner takes it back afterwards.
int ExecutePour(QDialog& dialogue, QWidget* fenetre);
