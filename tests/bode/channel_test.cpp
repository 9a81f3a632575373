/*
 * Checks a channel's text for a value, with its prefix and unit, and the starting state of
 * channels. The formatting depends on the program-wide decimal separator, which a small guard sets
 * to a point for the length of a test.
 */
#include <QColor>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "bode/channel.h"
#include "util/decimal_separator.h"

namespace
{

const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct PointDecimal {
    PointDecimal() { SetDecimalSeparator(u'.'); }
    ~PointDecimal() { SetDecimalSeparator(QChar()); }
};

} // namespace

TEST(Voie, StrValeurScalesOnTheThresholdsOf999)
{
    const PointDecimal point;
    Tvoie v;
    v.Unite = "V";
    // A prefix changes above 999, not at 1000: 999 stays in V, while 999.5 already becomes 0.9995
    // kV. Six significant digits are kept, so 1234567 gives 1.23457 MV. Beyond the prefixes, at
    // either end, the text is that of zero.
    const struct {
        double valeur;
        const char* texte;
    } cas[] = {
        {0, "0 V"},     {-0.0012, "-1.2 mV"},    {1000, "1 kV"},
        {999, "999 V"}, {999.5, "0.9995 kV"},    {1e27, "0 V"},
        {1e-25, "0 V"}, {1234567, "1.23457 MV"}, {-2.5e-9, "-2.5 nV"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(v.StrValeur(c.valeur), QString::fromUtf8(c.texte)) << c.valeur;
    EXPECT_EQ(v.StrValeur(kNaN), "");
    v.Unite.clear();
    EXPECT_EQ(v.StrValeur(5), "5 "); // the blank stays without a unit
}

TEST(Voie, DefaultsOfTheFiveChannels)
{
    EXPECT_EQ(QString::fromUtf16(VoiesDefaut[3].Nom), QString(QChar(0x2026)));
    EXPECT_EQ(VoiesDefaut[3].mini, -180);
    EXPECT_FALSE(VoiesDefaut[3].Positive);
    EXPECT_TRUE(VoiesDefaut[0].Active && VoiesDefaut[1].Active);
    EXPECT_FALSE(VoiesDefaut[2].Active || VoiesDefaut[3].Active || VoiesDefaut[4].Active);
    EXPECT_EQ(QColor(CouleurVoie[2]), QColor(0, 128, 0));

    const Tvoie v;
    // NaN stands for no reading yet, and StrValeur gives an empty text for it.
    EXPECT_TRUE(std::isnan(v.valeurCourante));
    EXPECT_EQ(v.oldValeur, 0); // what a failed tick falls back to before any reading
    EXPECT_EQ(v.maxi, 1.0);
    EXPECT_EQ(v.NumVoie, 1);
    EXPECT_EQ(v.NumVoieRef, 1);
    EXPECT_TRUE(v.Positive);
}
