/*
 * Checks the SI prefix table and the scaling that picks an entry from it, including both ends,
 * where no prefix applies.
 */
#include <gtest/gtest.h>

#include "util/si_prefix.h"

TEST(PrefixesSI, LettersAndExponentsMatchTheirFactor)
{
    // An entry's exponent is three times its distance from index 9, the plain unit: 3 x (7 - 9) =
    // -6 for entry 7.
    EXPECT_EQ(PrefixesSI[1].lettre, u'y');
    EXPECT_STREQ(PrefixesSI[1].exposant, "E-24");
    EXPECT_EQ(PrefixesSI[7].lettre, u'\u00B5');
    EXPECT_STREQ(PrefixesSI[7].exposant, "E-6");
    EXPECT_EQ(PrefixesSI[10].lettre, u'k');
    EXPECT_STREQ(PrefixesSI[10].exposant, "E+3");
    EXPECT_EQ(PrefixesSI[17].lettre, u'Y');
    EXPECT_STREQ(PrefixesSI[17].exposant, "E+24");
    for (const int sans : {0, IndiceSansPrefixe, IndicePrefixeMax}) {
        EXPECT_EQ(PrefixesSI[sans].lettre, u'\0');
        EXPECT_STREQ(PrefixesSI[sans].exposant, "");
        EXPECT_TRUE(LettrePrefixe(sans).isEmpty());
    }
    EXPECT_EQ(LettrePrefixe(11), "M");
    EXPECT_TRUE(LettrePrefixe(-1).isEmpty());
    EXPECT_TRUE(LettrePrefixe(19).isEmpty());
}

TEST(EchelleSI, ThresholdsAre999AndExtendedPrecision0999)
{
    struct Cas {
        double magnitude;
        double mantisse;
        int indice;
    };
    const Cas cas[] = {
        {999, 999, 9},       // down to the double 0.999, which lies below 0.999L, and back
        {999.5, 0.9995, 10}, // stays with the next prefix
        {1000, 1, 10},       {0.0025, 2.5, 8}, {1, 1, 9},
    };
    for (const Cas& c : cas) {
        const TEchelleSI e = EchelleSI(c.magnitude);
        // Scaling may round, so the mantissa is compared within 4 units in the last place.
        EXPECT_DOUBLE_EQ(e.mantisse, c.mantisse) << c.magnitude;
        EXPECT_EQ(e.indice, c.indice) << c.magnitude;
    }
    // Zero and magnitudes too small for the table share index 0; TexteAvecPrefixe tests for both
    // end indices and writes "0 " and the unit.
    EXPECT_EQ(EchelleSI(0).indice, 0);
    EXPECT_EQ(EchelleSI(2e-28).indice, 0);
    EXPECT_EQ(EchelleSI(1e27).indice, IndicePrefixeMax);
}
