#pragma once

#include <QByteArray>

#include "acq/options.h"
#include "acquisition/channel_set.h"

// The acquisition in the form kovalt-acq was asked for. rw3 and txt are the
// files of "Enregistrer", byte for byte. The CSV holds the same rows less
// the samples the instrument left empty in a repeating pattern, which would
// read as a wrong voltage: the clipboard leaves them out, and so does the
// CSV, changing graphe for good as the clipboard does. The files' values
// are written with separateur, the CSV's always with a point.
QByteArray OctetsAcquisition(TgrapheOsc& graphe, const QByteArray& nomOscillo, TFormeSortie forme,
                             QChar separateur);
