#pragma once

#include <QString>

// What the link asks of the window that shows it: the red status label, what
// the user can do about a port that would not open, the title once an
// instrument is identified, "Stop" while a wait it ends runs, the buttons
// after a connection attempt. The main window implements it; tests and
// tools record it or show nothing. Every notice is a plain call, made on
// the UI thread. Who holds the line is announced by the line itself
// (TTourLigne::LigneLongue).
class TVueLiaison
{
public:
    virtual ~TVueLiaison() = default;

    virtual void Alerte(const QString& texte, bool visible) = 0; // the red status label, at once
    virtual void Remede(const QString& texte) = 0;               // for the status line
    virtual void Titre(const QString& titre) = 0; // the window title after an identification
    virtual void MontreStop(bool visible) = 0;
    virtual void MetAJourBoutons() = 0;
};
