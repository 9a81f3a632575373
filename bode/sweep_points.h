#pragma once

#include "gen/sweep_runner.h"

class TCycleMesure;

// The points of an automatic sweep as the "Multimètre" takes them: each
// reading is a one-shot reading of its measurement cycle (the same queries
// as Space), and a whole one is recorded as Space records it, into the
// cycle's graph. The sweep runs as one long conversation on the scope's
// line (cvBalayage), which it cedes between two points to the host requests
// that wait. The window and kovalt-acq say the progress and the failed
// points their own way.
class TPointsBalayage : public TVueBalayage
{
public:
    explicit TPointsBalayage(TCycleMesure& cycle) : cycle_(cycle) {}

    TLectureBalayage Lit(const TPointBalayage& p) override;
    void Enregistre(const TPointBalayage& p) override;
    void EntrePoints() override;

private:
    TCycleMesure& cycle_;
};
