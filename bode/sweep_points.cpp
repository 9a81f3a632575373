/*
 * Forwards the sweep's steps to the measurement cycle. The sweep point is ignored: Lit leaves its
 * values in the cycle, and Enregistre stores those, so it must follow a successful Lit.
 */
#include "bode/sweep_points.h"

#include "bode/channel.h"
#include "bode/measurement_cycle.h"

TLectureBalayage TPointsBalayage::Lit(const TPointBalayage& /*p*/)
{
    TLectureBalayage l;
    l.reussie = cycle_.LitPoint(&l.raison);
    return l;
}

void TPointsBalayage::Enregistre(const TPointBalayage& /*p*/)
{
    cycle_.EnregistreLecture();
}

void TPointsBalayage::EntrePoints()
{
    cycle_.CedeLigne();
}

static_assert(kPointsTableau == kPointsMax, "a sweep is checked against the graph's table");
