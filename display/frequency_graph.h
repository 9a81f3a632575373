#pragma once

class QPaintDevice;
class QPainter;
class QRect;
class Tgraphe;

// The frequency-response graph drawn on Canvas, the painter the window hands
// over for the length of a paint (or a test on an image).

// Background, grid, labels and every recorded point in Arect, laid out anew.
// A scale that breaks its invariants leaves the background alone on the
// surface.
void DrawG(Tgraphe& graphe, QPainter& Canvas, const QRect& Arect);
// Grid, frequency lines and their labels on the last layout.
void DrawAxis(const Tgraphe& graphe, QPainter& Canvas);
// The box of one value pair (xr, yr) with half-widths (dxr, dyr), in the
// colour of channel v.
void TraceCroix(const Tgraphe& graphe, QPainter& Canvas, double xr, double yr, double dxr,
                double dyr, int v);
// The live crosses of the values just read, inverted on the surface; their
// positions are kept in the channels' posCurseur.
void AfficheCurseur(Tgraphe& graphe, QPainter& Canvas);

// The height of the label font on a surface (the screen when none).
int HauteurTexte(const QPaintDevice* surface = nullptr);
// The rectangle to give DrawG on a surface, so that the points at the ends
// of the scales and the frequency labels are drawn whole on it.
QRect ZoneDessin(const Tgraphe& graphe, const QRect& zone, const QPaintDevice* surface = nullptr);
