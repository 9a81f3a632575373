#pragma once

#include <QString>
#include <array>
#include <functional>

#include "bode/channel.h"
#include "bode/graph_geometry.h"

class QLabel;
class QPainter;
class QRect;

// The frequency-response graph: the five channels (0 is the frequency, the
// abscissa) with the points recorded so far, and their drawing.
//
// The graph owns its channels and points. It draws on Canvas, a painter the
// window lends for the length of a paint (or a test lends on an image);
// outside a paint Canvas is null, and a point just recorded is shown by
// asking the window for a repaint (Redessine). PanelErreurLect, the panel
// where a refused recording is reported, belongs to the window.
class Tgraphe
{
public:
    Tgraphe();

    qint32 dimPoint = 1;
    QPainter* Canvas = nullptr;
    bool Quadrillage = true;
    bool ErreurLecture = false;
    std::array<Tvoie, 5> voie;
    qint32 NbrePoints = 0;
    TRectangle LimiteCourbe;
    QLabel* PanelErreurLect = nullptr;
    std::function<void()> Redessine;

    // Background, grid, labels and every recorded point. A scale that
    // breaks its invariants leaves the background alone on the surface.
    void DrawG(const QRect& Arect);
    void DrawAxis();
    void LineG(int x1, int y1, int x2, int y2);
    void TraceCroix(double xr, double yr, double dxr, double dyr, int v);
    void AffichePointCourant();
    // Stores the current values as point NbrePoints, when the last reading
    // succeeded and every active channel has a value. At most 256 points.
    void EnregistrePointCourant();
    // The live crosses of the values just read, inverted on the surface.
    void AfficheCurseur();

    // Sorts the points by frequency and unwraps the phases, for good.
    void tri();
    // Sorts the points, then writes them: an analysis file for a ".rw3"
    // name, a tab-separated table otherwise. False with a French message in
    // *erreur when the file could not be written; a file of that name is
    // then left as it was.
    bool SaveData(const QString& NomFichier, QString* erreur);

    // The scales of the last DrawG could place values.
    bool EchelleValide() const { return echelleValide_; }
    // The height of the label font on the current Canvas.
    int HauteurTexte() const;
    // The rectangle to give DrawG on a surface, so that the points at the
    // ends of the scales and the frequency labels are drawn whole on it.
    QRect ZoneDessin(const QRect& surface) const;

private:
    void CalculeEchelles();
    bool echelleValide_ = false;
};
