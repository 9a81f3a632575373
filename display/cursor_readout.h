#pragma once

#include <QStringList>

struct TCadrage;
struct TTraces;

// What the cursors read, one line a group, in the user's decimal separator
// with SI prefixes: t1, t2, Δt and 1/Δt (the abscissa in seconds only),
// then each channel's value at t1 and t2, then V1, V2 and ΔV on the
// selected channel (an XY view: X1, X2, ΔX and Y1, Y2, ΔY). The vertical
// cursors stand on samples, so every value is a sample's, written with the
// digits its file holds; differences are worked out on those digits, so
// they are exact too. A sample that is not a number reads "—".
QStringList LecturesCurseurs(const TTraces& traces, const TCadrage& cadrage);
