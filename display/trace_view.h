#pragma once

#include <QSize>

class QPainter;
class TgrapheOsc;

// Draws the raw samples of every active instrument channel as one dot per
// sample in the channel's colour: the samples spread over the width, the raw
// code range pleineEchelle (the family's) over the height. Nothing else is
// drawn; a later channel's dot covers an earlier one, and dots off the view
// are clipped by the painter. Where the painter paints a plain 32-bit image
// (a widget's backing store too), the dots are written straight into its
// pixels, the ones the painter would have set: 240 000 of them are a few
// milliseconds, not tens.
void OscilloPaint(QPainter& canvas, QSize taille, const TgrapheOsc& graphe, double pleineEchelle);
