#pragma once

#include <QColor>
#include <QFont>
#include <QPen>

class QPainter;

// What the program's graphs draw with, on screen as on paper: a white
// background, a dark frame and grid, dark text in one face.
inline const QColor kFondFigure(Qt::white);
inline const QColor kCadreFigure(64, 64, 64);
inline const QColor kDivisionFigure(120, 120, 120);
inline const QColor kTexteFigure(32, 32, 32);
inline constexpr double kPixelsTexteFigure = 12;

// "Calibri" at kPixelsTexteFigure pixels, without ligatures, so that a PDF
// reader finds "acquisition" as it was written.
QFont PoliceFigure();

// A cosmetic pen: one device pixel on a screen or an image, a hairline on
// paper, whatever the painter's scale.
QPen TraitFigure(const QColor& couleur, Qt::PenStyle style = Qt::SolidLine);

// Columns of the surface a unit of the painter's across: the device's
// pixels on a screen or an image, a few for a vector file, enough for
// paper. What a curve needs no more samples than.
double ColonnesParUnite(const QPainter& p);
