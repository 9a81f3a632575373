#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

class Tgraphe;
class Tvoie;

// Where the frequency-response graph draws, computed apart from the painting
// so that positions can be checked without looking at pixels. The graph
// (bode/) holds what is measured; this holds where it went on the last
// drawing, and only the drawing writes it.
//
// Rectangles keep the convention of the surface the program was drawn for:
// Right and Bottom lie just outside the area.
struct TRectangle {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The screen scale of one channel: x goes to a.x + b, or a.log10(x) + b on a
// logarithmic axis. posCurseur is where the channel's live cross was last
// drawn.
struct TPlaceVoie {
    double a = 1.0;
    double b = 0;
    bool AxeLog = false;
    qint32 posCurseur = 0;

    // The screen coordinate of x; -1 for a value without position
    // (logarithm of zero or less, NaN, beyond 32 bits).
    qint32 GrandeurToEcran(double x) const;
};

// The layout of the last drawing: the plot area, the point size and each
// channel's scale; echelleValide when those scales can place values.
struct TDispositionGraphe {
    qint32 dimPoint = 1;
    TRectangle LimiteCourbe;
    std::array<TPlaceVoie, 5> voie;
    bool echelleValide = false;

    // Lays the plot area courbe out for the graph's channels: the point size
    // and the scales of the frequency and of the active channels. The live
    // crosses' positions stay those of the last ones drawn.
    void PlaceCourbe(const Tgraphe& graphe, const TRectangle& courbe);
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

// The scale of the frequency channel f0 (left to right) and of one
// measurement channel v (bottom to top) on the plot area, into place. False,
// with a and b left unusable, when the scale breaks its invariants: a
// logarithmic axis with a bound at or below zero, bounds that are equal, or
// a range beyond the double range. Nothing can be placed on such a scale.
bool EchelleFrequence(TPlaceVoie& place, const Tvoie& f0, const TRectangle& limite);
bool EchelleMesure(TPlaceVoie& place, const Tvoie& v, const TRectangle& limite);

// h is the height of a label's characters; place is f0's scale.
TGeometrieAxe GeometrieAxe(const Tvoie& f0, const TPlaceVoie& place, const TRectangle& limite,
                           int h);

// The filled box of one value pair with its half-widths, on the scales f0
// and v: centre and half-sizes, never smaller than dimPoint. Nothing when a
// corner has no screen position.
struct TCase {
    qint64 x, y, hx, hy;
};
std::optional<TCase> CaseCroix(const TPlaceVoie& f0, const TPlaceVoie& v, double xr, double yr,
                               double dxr, double dyr, int dimPoint);
