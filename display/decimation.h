#pragma once

#include <QPointF>
#include <vector>

// Maps a value to a coordinate of the surface: a x v + b.
struct TAffine {
    double a = 1, b = 0;
    double operator()(double v) const { return a * v + b; }
};

// The points to draw for the samples (x[j], y[j]) whose x lies within
// [gauche, droite], with one sample beyond each edge so the line leaves the
// view where it should. When x increases from sample to sample, the
// samples of each column of the surface (colonnesParUnite columns a unit
// across) become its first, lowest, highest and last, in their order: a
// view of 60 000 samples draws a few thousand points and loses no peak.
// Otherwise (an XY view) every sample is a point. A sample that is not a
// number breaks the line: a point whose x is NaN stands for the break.
std::vector<QPointF> PointsVisibles(const std::vector<double>& x, const std::vector<double>& y,
                                    double gauche, double droite, TAffine versX, TAffine versY,
                                    double colonnesParUnite);
