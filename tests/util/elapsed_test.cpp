/*
 * Checks durations computed from times of day held as fractions of a day, first on fixed times,
 * then against the system clock.
 */
#include <gtest/gtest.h>

#include "util/elapsed.h"

#include <QTime>

namespace
{

double Heure(int h, int m, int s, int ms)
{
    // A day has 86,400,000 ms, so noon gives 0.5 and the result stays below 1.
    return QTime(h, m, s, ms).msecsSinceStartOfDay() / 86'400'000.0;
}

TEST(SecondesEntre, CountsTheSecondsOfTheDayAndAcrossMidnight)
{
    struct Cas {
        double debut;
        double fin;
        double secondes;
    };
    // An end earlier than its start belongs to the next day: 23:59:59 to 0:00:01 is -86398 s, plus
    // 86400 gives 2.
    const Cas cas[] = {
        {Heure(10, 0, 0, 0), Heure(10, 0, 1, 500), 1.5},
        {Heure(12, 0, 0, 0), Heure(13, 1, 1, 1), 3661.001},
        {Heure(8, 30, 0, 0), Heure(8, 30, 0, 0), 0},
        {Heure(0, 0, 0, 0), Heure(23, 59, 59, 999), 86399.999},
        // A wait that went past midnight lasts what it lasted.
        {Heure(23, 59, 59, 0), Heure(0, 0, 1, 0), 2},
        {Heure(23, 0, 0, 0), Heure(1, 0, 0, 250), 7200.25},
    };
    for (const Cas& c : cas)
        EXPECT_DOUBLE_EQ(SecondesEntre(c.debut, c.fin), c.secondes) << c.secondes;
}

TEST(SecondesEcoulees, ReadsTheLocalTimeOfDay)
{
    const double maintenant = HeureDuJour();
    EXPECT_GE(maintenant, 0);
    EXPECT_LT(maintenant, 1);
    // The clock is read twice, hence the tolerance of one second.
    EXPECT_NEAR(maintenant * 86400, QTime::currentTime().msecsSinceStartOfDay() / 1000.0, 1);
    EXPECT_LT(SecondesEcoulees(maintenant), 1);
}

} // namespace
