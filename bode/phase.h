#pragma once

#include <cmath>

#include "bode/channel.h"

// A channel holds a phase, in degrees, when its unit is exactly "°".
inline bool VoieDePhase(const TvoieHP& v)
{
    return v.Unite == QStringLiteral("°");
}

// A phase brought within half a turn of the one before it: read as -175
// after 170, it is 185, so a phase curve stays continuous across the
// instrument's ±180° range.
inline double PhaseDeroulee(double phase, double precedente)
{
    return phase - 360 * std::nearbyint((phase - precedente) / 360);
}
