#pragma once

#include <QString>
#include <array>

#include "bode/channel.h"
#include "bode/graph_geometry.h"

// The frequency-response graph: the five channels (0 is the frequency, the
// abscissa) with the points recorded so far, and the scales of the last
// drawing.
//
// The graph owns its channels and points; it holds no surface and draws
// nothing itself: display/frequency_graph draws it on the painter the window
// hands it for the length of a paint (or a test on an image), so the
// readings run without Qt Gui. A point just recorded appears when the window
// repaints, which the measurement cycle asks it to do.
class Tgraphe
{
public:
    Tgraphe();

    qint32 dimPoint = 1;
    bool Quadrillage = true;
    bool ErreurLecture = false;
    std::array<Tvoie, 5> voie;
    qint32 NbrePoints = 0;
    TRectangle LimiteCourbe;

    // Lays the plot area out, as each drawing does: the point size and the
    // scales of the channels on it.
    void PlaceCourbe(const TRectangle& courbe);
    // Stores the current values as point NbrePoints, when the last reading
    // succeeded and every active channel has a value. At most 256 points.
    // True when the point was stored.
    bool EnregistrePointCourant();
    // Sorts the points by frequency and unwraps the phases, for good.
    void tri();
    // Sorts the points, then writes them: an analysis file for a ".rw3"
    // name, a tab-separated table otherwise. False with a French message in
    // *erreur when the file could not be written; a file of that name is
    // then left as it was.
    bool SaveData(const QString& NomFichier, QString* erreur);

    // The scales of the last layout could place values.
    bool EchelleValide() const { return echelleValide_; }

private:
    bool echelleValide_ = false;
};
