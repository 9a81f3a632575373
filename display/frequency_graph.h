#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

#include "display/graph_layout.h"

class QPaintDevice;
class QPainter;
class Tgraphe;

// What tells one surface's drawing of the graph from another's: the screen
// follows the desktop, a file or paper has its own.
struct TStyleGraphe {
    QColor fond;   // the background
    QColor grille; // grid lines and labels
    // The labels' face: in points on screen, which follow the screen's
    // resolution; in pixels for a figure, which are the painter's own units
    // whatever the device (an image, an SVG, a PDF page, a printer).
    QFont police;
};

// The screen's: the desktop's window colour behind grey lines and labels.
TStyleGraphe StyleEcran();
// A figure's: white, a dark grid and labels, the figures' face.
TStyleGraphe StylePapier();

// The frequency-response graph drawn on Canvas, the painter a window hands
// over for the length of a paint (or a test on an image, or a figure on its
// file or page). The graph is only read; where it went, the layout of the
// last drawing, belongs to this object, so each surface drawn on keeps its
// own (the screen's live crosses are not moved by a figure).
class TDessinGraphe
{
public:
    // The paint routine of every surface: zone filled with the style's
    // background, the graph laid out within it so that the points at the
    // ends of the scales and the frequency labels lie whole in it, and, with
    // curseurs, the live crosses of the values just read. Nothing is drawn
    // outside zone.
    void Peint(QPainter& Canvas, const QRect& zone, const Tgraphe& graphe,
               const TStyleGraphe& style, bool curseurs);

    // Background (the canvas's current clip), grid, labels and every recorded
    // point in Arect, laid out anew. A scale that breaks its invariants
    // leaves the background alone on the surface.
    void DrawG(const Tgraphe& graphe, QPainter& Canvas, const QRect& Arect,
               const TStyleGraphe& style);
    // The live crosses of the values just read, inverted on the surface, on
    // the layout of the last DrawG; their positions are kept in the layout's
    // posCurseur.
    void AfficheCurseur(const Tgraphe& graphe, QPainter& Canvas);

    const TDispositionGraphe& Disposition() const { return disposition_; }

private:
    // Grid, frequency lines and their labels on the last layout.
    void DrawAxis(const Tgraphe& graphe, QPainter& Canvas, const TStyleGraphe& style) const;
    // The box of one value pair (xr, yr) with half-widths (dxr, dyr), in the
    // colour of channel v.
    void TraceCroix(QPainter& Canvas, double xr, double yr, double dxr, double dyr, int v) const;

    TDispositionGraphe disposition_;
};

// The height of the labels' band for a face on a surface (the screen when
// none): the face's size in pixels.
int HauteurTexte(const QFont& police, const QPaintDevice* surface = nullptr);
// The rectangle to give DrawG on a surface, so that the points at the ends
// of the scales and the frequency labels are drawn whole on it.
QRect ZoneDessin(const Tgraphe& graphe, const QRect& zone, const QFont& police,
                 const QPaintDevice* surface = nullptr);
