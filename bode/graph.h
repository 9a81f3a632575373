#pragma once

#include <QString>
#include <array>

#include "bode/channel.h"
#include "bode/graph_geometry.h"

class QPaintDevice;
class QPainter;
class QRect;

// The frequency-response graph: the five channels (0 is the frequency, the
// abscissa) with the points recorded so far, and their drawing.
//
// The graph owns its channels and points; it holds no surface. It draws on
// Canvas, the painter the window hands it for the length of a paint (or a
// test on an image). A point just recorded appears when the window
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

    // Background, grid, labels and every recorded point. A scale that
    // breaks its invariants leaves the background alone on the surface.
    void DrawG(QPainter& Canvas, const QRect& Arect);
    void DrawAxis(QPainter& Canvas);
    void TraceCroix(QPainter& Canvas, double xr, double yr, double dxr, double dyr, int v);
    // Stores the current values as point NbrePoints, when the last reading
    // succeeded and every active channel has a value. At most 256 points.
    // True when the point was stored.
    bool EnregistrePointCourant();
    // The live crosses of the values just read, inverted on the surface.
    void AfficheCurseur(QPainter& Canvas);

    // Sorts the points by frequency and unwraps the phases, for good.
    void tri();
    // Sorts the points, then writes them: an analysis file for a ".rw3"
    // name, a tab-separated table otherwise. False with a French message in
    // *erreur when the file could not be written; a file of that name is
    // then left as it was.
    bool SaveData(const QString& NomFichier, QString* erreur);

    // The scales of the last DrawG could place values.
    bool EchelleValide() const { return echelleValide_; }
    // The height of the label font on a surface (the screen when none).
    int HauteurTexte(const QPaintDevice* surface = nullptr) const;
    // The rectangle to give DrawG on a surface, so that the points at the
    // ends of the scales and the frequency labels are drawn whole on it.
    QRect ZoneDessin(const QRect& zone, const QPaintDevice* surface = nullptr) const;

private:
    void CalculeEchelles();
    bool echelleValide_ = false;
};
