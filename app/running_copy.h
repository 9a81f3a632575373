#pragma once

#include <QString>

// One window for one set of settings. The program's command service is one
// socket per user, named after the program: a copy that finds it served by
// another one when it starts cannot be reached by the host, which would send
// its requests to a window the user is not looking at, and two copies with
// one settings file would write over each other's settings at close. So the
// copy that serves the service names its settings file beside it, and one
// started after it with the same settings file (whatever path names it: the
// default one, or --settings) brings that copy's window forward and ends.
// One with other settings (a second instrument, the demo's folder) runs on,
// without the service.

enum TCopie {
    cpAucune,        // no other copy serves the service
    cpAmenee,        // one with these settings was asked to come forward
    cpAutresReglages // one serves it with other settings
};

struct TCopieEnMarche {
    TCopie etat = cpAucune;
    QString reglages; // the other copy's settings file, for cpAutresReglages
};

// For a copy that could not open the service: asks the copy serving it to
// bring its window forward ("FOCUS") when it runs with this run's settings
// file, and to open fichier when one is given ("OUVRE" and its URL), so a
// file opened from the file manager goes to the window already there. A
// copy that names no settings file is taken to have the same ones.
TCopieEnMarche AmeneCopieEnMarche(const QString& fichier = {});

// For the copy that serves the service: names this run's settings file
// beside it, for the copies started after it.
void AnnonceReglages();
