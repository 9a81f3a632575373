#pragma once

#include <QSize>

class QPainter;
class TgrapheOsc;

// Draws the raw samples of every active instrument channel as one dot per
// sample in the channel's colour: the samples spread over the width, the raw
// code range pleineEchelle (the family's) over the height. Nothing else is
// drawn; a later channel's dot covers an earlier one, and dots off the view
// are clipped by the painter.
void OscilloPaint(QPainter& canvas, QSize taille, const TgrapheOsc& graphe, double pleineEchelle);
