#pragma once

#include <QDateTime>
#include <QSize>
#include <QString>

#include "display/figure.h"

class Tgraphe;

// The size of the "Multimètre" graph's figure, as on a screen of the usual
// resolution: its PNG is twice that.
inline constexpr QSize kTailleFigureGraphe{960, 600};

// The frequency-response graph as a figure for a report: the graph as the
// window draws it (a TDessinGraphe of the figure's own, in the paper
// style, without the live crosses), and under it a caption: the
// instrument, when the points were taken and how many, the frequency axis,
// and each channel shown in its colour with its name, unit, meaning and
// scale. The figure keeps its own copy of the graph.
TFigure FigureGraphe(const Tgraphe& graphe, const QString& instrument, const QDateTime& date,
                     QSize taille = kTailleFigureGraphe);
