/*
 * Checks how Tgraphe records a point and how tri reorders the points, with values set by hand and
 * no file or instrument. EnregistrePointCourant copies valeurCourante of the active channels into
 * valeur at index NbrePoints, then counts the point; tri later works on those stored values in
 * place.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "bode/graph.h"

TEST(Graphe, RecordsEveryActiveChannelOrNothing)
{
    Tgraphe g;
    for (Tvoie& v : g.voie) {
        // The marker -7 shows which places recording leaves untouched, as it differs from the 1
        // that recording writes.
        v.valeur.fill(-7);
        v.valeurCourante = 1;
    }
    g.voie[2].Active = false;
    g.voie[3].Active = true;
    g.voie[4].Active = false;
    EXPECT_TRUE(g.EnregistrePointCourant());
    ASSERT_EQ(g.NbrePoints, 1);
    EXPECT_EQ(g.voie[0].valeur[0], 1);
    EXPECT_EQ(g.voie[1].valeur[0], 1);
    EXPECT_EQ(g.voie[3].valeur[0], 1);
    EXPECT_EQ(g.voie[2].valeur[0], -7);
    EXPECT_EQ(g.voie[4].valeur[0], -7);

    // A channel without value, or a failed reading: nothing recorded.
    g.voie[3].valeurCourante = std::nan("");
    EXPECT_FALSE(g.EnregistrePointCourant());
    EXPECT_EQ(g.NbrePoints, 1);
    g.voie[3].valeurCourante = 2;
    g.ErreurLecture = true;
    // Every active channel has a value here, so the flag alone causes the refusal.
    EXPECT_FALSE(g.EnregistrePointCourant());
    EXPECT_EQ(g.NbrePoints, 1);
    g.ErreurLecture = false;
    EXPECT_TRUE(g.EnregistrePointCourant());
    EXPECT_EQ(g.NbrePoints, 2);

    // Never beyond the 256 places of the vectors.
    g.NbrePoints = kPointsMax;
    EXPECT_FALSE(g.EnregistrePointCourant());
    EXPECT_EQ(g.NbrePoints, kPointsMax);
}

TEST(GrapheTri, SortsByFrequencyAndUnwrapsThePhase)
{
    Tgraphe g;
    g.voie[1].Active = false;
    g.voie[3].Active = true;
    const double points[][2] = {{1000, 170}, {100, -5}, {10000, -175}};
    for (const auto& pt : points) {
        g.voie[0].valeurCourante = pt[0];
        g.voie[3].valeurCourante = pt[1];
        g.EnregistrePointCourant();
    }
    g.tri();
    EXPECT_EQ(g.voie[0].valeur[0], 100);
    EXPECT_EQ(g.voie[0].valeur[1], 1000);
    EXPECT_EQ(g.voie[0].valeur[2], 10000);
    EXPECT_EQ(g.voie[3].valeur[0], -5);
    EXPECT_EQ(g.voie[3].valeur[1], 170);
    EXPECT_EQ(g.voie[3].valeur[2], 185);
}

TEST(GrapheTri, EqualFrequenciesKeepTheirOrderAndOnlyDegreesUnwrap)
{
    Tgraphe g;
    g.voie[2].Active = true;
    g.voie[2].Unite = "° "; // not the degree unit
    g.voie[3].Active = true;
    g.voie[4].Active = false;
    g.voie[4].Unite = "°";
    // Each row is the frequency, then channels 1, 2 and 3; the last value is also offered to
    // channel 4, which is inactive and does not record it.
    const double points[][4] = {{500, 1, 170, -170}, {200, 2, 0, 0}, {500, 3, -170, 170}};
    for (const auto& pt : points) {
        g.voie[0].valeurCourante = pt[0];
        g.voie[1].valeurCourante = pt[1];
        g.voie[2].valeurCourante = pt[2];
        g.voie[3].valeurCourante = pt[3];
        g.voie[4].valeurCourante = pt[3];
        g.EnregistrePointCourant();
    }
    // Filled by hand because recording skips this channel. If it were unwrapped, 350 after 0 would
    // become -10.
    g.voie[4].valeur[0] = 0;
    g.voie[4].valeur[1] = 0;
    g.voie[4].valeur[2] = 350;
    g.tri();
    EXPECT_EQ(g.voie[1].valeur[0], 2);
    EXPECT_EQ(g.voie[1].valeur[1], 1); // recorded before the other 500 Hz
    EXPECT_EQ(g.voie[1].valeur[2], 3);
    // 170 to -170 is a step of -340, which would give 190 in a channel whose unit is exactly the
    // degree sign.
    EXPECT_EQ(g.voie[2].valeur[2], -170); // "° " is left alone
    EXPECT_EQ(g.voie[3].valeur[1], -170);
    EXPECT_EQ(g.voie[3].valeur[2], -190); // 170 after -170 is -190
    EXPECT_EQ(g.voie[4].valeur[2], 350);  // inactive
}
