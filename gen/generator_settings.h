#pragma once

#include <QString>
#include <QtGlobal>

#include "gen/generator_family.h"
#include "gen/sweep_plan.h"

// What the "Balayage automatique" dialog keeps from one run to the next:
// the generator (its family, the way to it as the user typed it, its speed)
// and the last plan.
struct TReglagesGenerateur {
    TNomFamilleGen famille = fgScpi;
    QString port;       // "COM5", "/dev/ttyUSB0", "/dev/usbtmc0", "tcp://192.168.1.20"
    qint32 vitesse = 0; // bit/s on a serial port; 0: the family's usual speed
    TPlanBalayage plan;
};

// Section "Generateur" of the settings file. A key missing or unreadable,
// or a file that cannot be read, gives the default; numbers are written
// with a decimal point and read with either separator. A file that cannot
// be written keeps the settings for this run only, as the other settings
// of the windows.
TReglagesGenerateur LitReglagesGenerateur();
void EcritReglagesGenerateur(const TReglagesGenerateur& r);
