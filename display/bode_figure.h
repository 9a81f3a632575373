#pragma once

#include <QSize>

#include "bode/bode_diagram.h"
#include "display/figure.h"

// The size of a Bode diagram's figure, as on a screen of the usual
// resolution: two plots and their caption on a page in landscape.
inline constexpr QSize kTailleFigureBode{960, 720};

// The diagram as a figure of taille; the figure keeps its own copy.
TFigure FigureBode(const TDiagrammeBode& diagramme, QSize taille = kTailleFigureBode);
