#pragma once

#include <QRectF>
#include <QString>

class QPainter;
struct TCadrage;
struct TTraces;

// Where the traces' grid lies in a zone, and what its edges stand for.
struct TRepere {
    QRectF grille;
    double gauche = 0, droite = 10, bas = -4, haut = 4; // as in TCadrage

    double X(double valeur) const; // across: an abscissa value (XY: X divisions)
    double Y(double divisions) const;
    double ValeurX(double x) const;
    double DivisionsY(double y) const;
};

// The grid's place in zone, a rectangle of the painter's coordinates:
// room is left around it for the axes' labels and under it for the caption.
TRepere Repere(const TTraces& traces, const TCadrage& cadrage, const QRectF& zone);

// The traces in zone, one routine for the screen, images, vector files and
// paper: a white background, the ten by eight divisions in dark grey, each
// curve in its colour with its zero marked on the left edge, the cursors,
// the values of the abscissa under the grid and those of the selected
// channel on its left, and the caption (instrument, date, time and
// channels per division). Lines and text are drawn as such, never as a
// bitmap; pens are cosmetic, so lines stay hairlines on paper. Each curve
// is one path, sampled down to the surface's columns (see PointsVisibles).
void DessineTraces(QPainter& p, const QRectF& zone, const TTraces& traces, const TCadrage& cadrage);

// The caption's first line: instrument, date and time, time per division.
QString LegendeTraces(const TTraces& traces, const TCadrage& cadrage);
