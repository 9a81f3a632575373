#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "bode/channel.h"

// Where the graph draws, computed apart from the drawing so that positions
// can be checked without looking at pixels. Rectangles keep the convention
// of the surface the program was drawn for: Right and Bottom lie just
// outside the area.
struct TRectangle {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// One grid line of the plot area.
struct TLigneAxe {
    int x1, y1, x2, y2;
    bool pointille; // dotted; decade lines of a logarithmic axis are solid
};

// A text whose top-left corner lies at (x, y).
struct TLegende {
    int x, y;
    QString texte;
};

// The grid, the frequency lines and their labels, in drawing order.
struct TGeometrieAxe {
    std::vector<TLigneAxe> lignes;
    std::vector<TLegende> legendes;
};

// The screen scale of the frequency channel (left to right) and of one
// measurement channel (bottom to top) on the plot area. False, with a and b
// left unusable, when the scale breaks its invariants: a logarithmic axis
// with a bound at or below zero, bounds that are equal, or a range beyond
// the double range. Nothing can be placed on such a scale.
bool EchelleFrequence(Tvoie& f0, const TRectangle& limite);
bool EchelleMesure(Tvoie& v, const TRectangle& limite);

// h is the height of a label's characters. f0's scale must be set.
TGeometrieAxe GeometrieAxe(const Tvoie& f0, const TRectangle& limite, int h);

// The filled box of one value pair with its half-widths: centre and
// half-sizes, never smaller than dimPoint. Nothing when a corner has no
// screen position.
struct TCase {
    qint64 x, y, hx, hy;
};
std::optional<TCase> CaseCroix(const Tvoie& f0, const Tvoie& v, double xr, double yr, double dxr,
                               double dyr, int dimPoint);
