#pragma once

#include <QString>

// What a command from the host asks for.
enum TCommandeHote {
    chPreparePage, // "CONFIG|LOAD", "FILE|SAVE", "FILE|LOAD", "CONFIG|SAVE": next transfer as a new
                   // page, focus
    chFocus,       // "FOCUS"
    chGetData,     // "GETDATA": a new acquisition for the host
    chOuvre,       // "OUVRE", the file's URL on the next line: a copy started on a file
    chInconnue,    // anything else
};

// The command of one line from the host. The name is what stands before a
// "(" that comes before a ")", else the whole line; the positions and the
// length are held in one unsigned byte, as the host's counterpart has always
// read them, so a line longer than 255 characters is cut modulo 256. ASCII
// letters match in either case; nothing else is folded.
TCommandeHote CommandeHote(const QString& ligne);

// A line from the host as a message shows it: a 1 MiB line would freeze the
// window that lays it out, so past kLongueurLisible characters it is cut and
// ends with "…".
QString LigneLisible(const QString& ligne);
inline constexpr qsizetype kLongueurLisible = 100;
