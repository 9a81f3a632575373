#pragma once

#include <QString>
#include <array>

#include "bode/channel.h"

// The frequency-response graph: the five channels (0 is the frequency, the
// abscissa) with the points recorded so far.
//
// The graph owns its channels and points, and nothing about the screen: it
// holds no surface, no scale and no layout. display/frequency_graph draws it
// and keeps where it drew (the plot area, the point size, the channels'
// scales and live crosses) for itself, so the readings run without Qt Gui
// and a figure drawn elsewhere never moves the screen's. A point just
// recorded appears when the window repaints, which the measurement cycle
// asks it to do.
class Tgraphe
{
public:
    Tgraphe();

    bool Quadrillage = true;
    bool ErreurLecture = false;
    std::array<Tvoie, 5> voie;
    qint32 NbrePoints = 0;

    // Stores the current values as point NbrePoints, when the last reading
    // succeeded and every active channel has a value. At most 256 points.
    // True when the point was stored.
    bool EnregistrePointCourant();
    // Sorts the points by frequency and unwraps the phases, for good.
    void tri();
    // Sorts the points, then writes them: an analysis file for a ".rw3"
    // name, a tab-separated table otherwise, the values with separateur.
    // False with a French message in *erreur when the file could not be
    // written; a file of that name is then left as it was.
    bool SaveData(const QString& NomFichier, QChar separateur, QString* erreur);
};
