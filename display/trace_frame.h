#pragma once

#include <QtGlobal>

struct TCourbe;
struct TTraces;

// A cursor's level: n x 10^exposant, kept as the decimal it is, so that the
// level and a difference of two are written exactly.
struct TNiveau {
    double valeur = 0;
    int exposant = 0;
};

// What part of the traces the view shows, and where its cursors stand: the
// state of the traces window's view, apart from the drawing so that it is
// changed and tested without a window.
//
// Across, the edges are values of the abscissa (an XY view: divisions of
// the X channel, -5 to 5 at full view); up, divisions of the instrument's
// screen, -4 to 4 at full view, the same for every channel.
struct TCadrage {
    double gauche = 0, droite = 10;
    double bas = -4, haut = 4;
    int selection = 0;     // the channel whose axis is labelled and the levels measure
    bool curseurs = false; // the four cursors are shown
    qint32 t1 = 0, t2 = 0; // the samples under the vertical cursors
    TNiveau x1, x2;        // XY view: the X levels of the vertical cursors
    TNiveau v1, v2;        // the levels of the horizontal cursors (XY: of the Y channel)
    bool points = false;   // samples as dots rather than joined by lines
};

inline constexpr int kDivisionsX = 10;
inline constexpr int kDivisionsY = 8;

// The whole record in the ten by eight divisions, the cursors put back at a
// quarter and three quarters of it and at two divisions above and below the
// middle; the selection, the cursors' display and the dots stay.
void ToutAfficher(const TTraces& traces, TCadrage& c);

// The abscissa's zoom: the width multiplied by facteur, the value at the
// fraction ancre (0 left, 1 right) of the width staying where it is. Never
// narrower than four samples, never wider than ten times the record.
void ZoomeX(const TTraces& traces, TCadrage& c, double facteur, double ancre);
// The mouse wheel: the next 1-2-5 width per division in (crans > 0) or out.
void ZoomeCrans(const TTraces& traces, TCadrage& c, int crans, double ancre);
// A box: edges across in the abscissa's values, up in divisions.
void ZoomeBoite(const TTraces& traces, TCadrage& c, double gauche, double droite, double bas,
                double haut);
// Moves the view by fractions of its width and height.
void Decale(TCadrage& c, double fractionX, double fractionY);

// The sample nearest to x across (the abscissa's values), the first of equals.
qint32 EchantillonProche(const TTraces& traces, double x);

// A level of the curve at v, rounded to the decimal step just below pas
// (one pixel of the view; without one, to its values' finest digit), so
// it reads plainly and exactly.
TNiveau Niveau(const TCourbe& courbe, double v, double pas);

// The curve a position up measures (the selection; in XY the Y channel),
// and across in an XY view (the X channel); null when there is none.
const TCourbe* CourbeVerticale(const TTraces& traces, const TCadrage& c);
const TCourbe* CourbeHorizontaleXY(const TTraces& traces);

// Divisions of a curve's value, and back.
double EnDivisions(const TCourbe& courbe, double v);
double DeDivisions(const TCourbe& courbe, double d);
