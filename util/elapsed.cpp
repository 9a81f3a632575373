#include "util/elapsed.h"

#include <QTime>
#include <cmath>

namespace
{
constexpr long long kMsParJour = 86'400'000;
double (*horlogeDuJour)() = nullptr;
} // namespace

double HeureDuJour()
{
    if (horlogeDuJour) return horlogeDuJour();
    return QTime::currentTime().msecsSinceStartOfDay() / static_cast<double>(kMsParJour);
}

void RegleHorlogeDuJour(double (*horloge)())
{
    horlogeDuJour = horloge;
}

double SecondesEcoulees(double debut)
{
    return SecondesEntre(debut, HeureDuJour());
}

double SecondesEntre(double debut, double fin)
{
    // Only the time of day is kept, so a reading below its start belongs to
    // the next day; taken as it stands it would read as nearly a full day and
    // end a transfer wait at once.
    double jours = fin - debut;
    if (jours < 0) jours += 1;
    const long long ms = std::llround(std::fabs(jours) * kMsParJour) % kMsParJour;
    const long long h = ms / 3'600'000;
    const long long m = ms / 60'000 % 60;
    const long long s = ms / 1000 % 60;
    return static_cast<double>(3600 * h + 60 * m + s) + 0.001 * static_cast<double>(ms % 1000);
}
