/*
 * Checks that models built from component values get the expected frequency, gain and Q, and that
 * each kind's name reads back as that kind.
 */
#include <gtest/gtest.h>

#include "bode/filter_model.h"

TEST(ModeleFiltre, FromComponents)
{
    const TModeleFiltre rc = ModeleRC(gfPasseBas1, 1e3, 100e-9, 1);
    EXPECT_NEAR(rc.f0, 1591.5494309189535, 1e-9);
    // 100 Ω, 10 mH, 100 nF: f0 = 1/(2π·31.62 µs), Q = 316.2 Ω / 100 Ω.
    const TModeleFiltre rlc = ModeleRLC(gfPasseBande2, 100, 10e-3, 100e-9, 0.9);
    EXPECT_NEAR(rlc.f0, 5032.9212104487, 1e-8);
    EXPECT_NEAR(rlc.Q, 3.1622776601683795, 1e-12);
    EXPECT_EQ(rlc.K, 0.9);
    EXPECT_EQ(rlc.genre, gfPasseBande2);
}

TEST(ModeleFiltre, NamesOfTheCommandLine)
{
    for (TGenreFiltre g : {gfPasseBas1, gfPasseHaut1, gfPasseBas2, gfPasseBande2, gfPasseHaut2})
        EXPECT_EQ(GenreNomme(NomDuGenre(g)), g);
    EXPECT_EQ(NomDuGenre(gfPasseBande2), u"bandpass2");
    // Names match whole and by case: "bandpass" lacks the order digit, "Lowpass1" has a capital.
    EXPECT_EQ(GenreNomme(u"bandpass"), std::nullopt);
    EXPECT_EQ(GenreNomme(u"Lowpass1"), std::nullopt);
}
