#pragma once

#include <QRectF>
#include <vector>

class QPainter;
struct TDiagrammeBode;

// Where the two plots of a Bode diagram lie in a zone and what their edges
// stand for: the gain above, the phase below, on one logarithmic frequency
// axis, and the caption under them.
struct TRepereBode {
    QRectF gain, phase; // the two grids, one above the other, of one width
    double fMin = 100, fMax = 10000;
    double gainBas = -20, gainHaut = 0, pasGain = 5;     // dB
    double phaseBas = -90, phaseHaut = 0, pasPhase = 15; // degrees
    double legende = 0;                                  // the caption's top

    double X(double f) const; // NaN for a frequency that is not positive
    double YGain(double db) const;
    double YPhase(double degres) const;
};

// The layout of the diagram in zone, a rectangle of the painter's
// coordinates. The frequency axis runs from the 1-2-5 step below the lowest
// point to the one above the highest; each vertical axis holds the points,
// the -3 dB level and the curves near them, in 1-2-5 steps of decibels and
// in steps of degrees that divide 90.
TRepereBode RepereBode(const TDiagrammeBode& diagramme, const QRectF& zone);

// The frequencies of the axis's lines: its decades, the sub-grid 2 to 9
// within each (when it spans few enough decades to show it) and the
// values labelled, the decades and, over three decades at most, their
// twos and fives.
struct TGrilleLog {
    std::vector<double> decades, sousGrille, etiquettes;
};
TGrilleLog GrilleLog(double fMin, double fMax);

// The diagram in zone, one routine for the screen, images, vector files and
// paper: a white background, the grids in dark grey, the points (gain in
// red, phase in blue), the theory curve in green and the fitted one in
// orange over them, the -3 dB level and the cut-offs marked on both plots
// with their values, and the caption (instrument, date, points, cut-offs,
// model and fitted values). Lines and text are drawn as such, pens are
// cosmetic, so lines stay hairlines on paper.
void DessineBode(QPainter& p, const QRectF& zone, const TDiagrammeBode& diagramme);
