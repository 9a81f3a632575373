/*
 * Checks how a fresh TgrapheOsc is set up and how its channels turn raw samples into text. A
 * sample goes through origin, increment and offset, then is written with the channel's precision
 * as its number of significant digits. The tests set these fields directly on a channel of a local
 * TgrapheOsc, so no instrument is involved. The last test covers the two rules that derive a
 * precision from an increment.
 */
#include <QColor>
#include <cmath>
#include <gtest/gtest.h>

#include "acquisition/channel_set.h"
#include "util/decimal_separator.h"

namespace
{

// Sample j's text as a table with a decimal comma writes it.
QString Texte(const TvoieOscillo& v, int j)
{
    QString texte;
    v.AjouteVolt(texte, j, u',');
    return texte;
}

} // namespace

TEST(TgrapheOsc, StartsWithItsChannelsNamedAndColoured)
{
    const TgrapheOsc g;
    EXPECT_EQ(g.NbreData, 0);
    const char* noms[] = {"t", "CH1", "CH2", "CH3", "CH4"};
    const QColor couleurs[] = {QColor(0, 0, 0), QColor(0, 128, 0), QColor(255, 0, 0),
                               QColor(0, 0, 255), QColor(255, 0, 255)};
    for (int v = 0; v < 5; ++v) {
        EXPECT_EQ(g.voie[v].Nom, noms[v]);
        EXPECT_EQ(QColor(g.voie[v].couleur), couleurs[v]);
        EXPECT_TRUE(g.voie[v].Active);
        EXPECT_EQ(g.voie[v].precision, 5);
    }
    EXPECT_EQ(g.voie[0].Unite, "s");
    EXPECT_EQ(g.voie[0].Signif, "temps");
    EXPECT_EQ(g.voie[2].Unite, "V");
    EXPECT_EQ(g.voie[2].Signif, "tension");
    // The time channel starts with its own index as value, so a time is index times increment; the
    // voltage channels start at zero.
    EXPECT_EQ((*g.voie[0].Valeur)[60000], 60000);
    EXPECT_EQ((*g.voie[1].Valeur)[60000], 0);
}

TEST(TvoieOscillo, ValueTextsFollowTheScaling)
{
    TgrapheOsc g;
    TvoieOscillo& v = g.voie[1];
    v.origine = 128;
    v.increment = 0.04;
    v.offsetAna = 0.5;
    v.precision = 3;
    (*v.Valeur)[0] = 200;
    (*v.Valeur)[1] = 128;
    // (200 - 128) * 0.04 - 0.5 = 2.38: the offset is subtracted after the scaling.
    EXPECT_EQ(Texte(v, 0), "2,38");
    EXPECT_EQ(Texte(v, 1), "-0,5"); // the origin gives minus the offset
    v.precision = 5;
    v.offsetAna = 0;
    v.increment = 1;
    // With origin 128, increment 1 and no offset, the text shows the bare number. Five digits turn
    // 123456 into 1,2346E5, while 0 and 1 get no padding zeros.
    const std::pair<int, const char*> cas[] = {{0, "0"}, {123456, "1,2346E5"}, {1, "1"}};
    for (auto [brut, texte] : cas) {
        (*v.Valeur)[2] = brut + 128;
        EXPECT_EQ(Texte(v, 2), texte);
    }
    TvoieOscillo& t = g.voie[0];
    t.increment = 2e-6;
    t.precision = PrecisionTemps(2e-6);
    EXPECT_EQ(t.precision, 8);
    EXPECT_EQ(Texte(t, 10), "2E-5");
}

// Values of 8-bit traces on 1-2-5 scales with an offset whose last digit
// depends on the extended value: rounded as a double first, they read -99
// and -19.4.
TEST(TvoieOscillo, ValueTextsComeFromTheExtendedValue)
{
    // The exact results end in a 5 just past the three digits kept: (29 - 128) * 1 - 0.05 =
    // -99.05, and (8 - 248) * 0.08 - 0.25 = -19.45. The expected texts round them away from zero.
    const struct {
        qint32 brut, origine;
        double increment, offset;
        const char* texte;
    } cas[] = {
        {29, 128, 1, 0.05, "-99,1"},
        {8, 248, 0.08, 0.25, "-19,5"},
        {128, 128, 0.02, 0.05, "-0,05"},
    };
    TgrapheOsc g;
    TvoieOscillo& v = g.voie[1];
    v.precision = 3;
    for (const auto& c : cas) {
        (*v.Valeur)[0] = c.brut;
        v.origine = c.origine;
        v.increment = c.increment;
        v.offsetAna = c.offset;
        EXPECT_EQ(Texte(v, 0), c.texte);
    }
}

TEST(TvoieOscillo, PrecisionRulesOfBothChannelKinds)
{
    EXPECT_EQ(PrecisionTemps(2e-6), 8);
    EXPECT_EQ(PrecisionTemps(0.01), 6);
    EXPECT_EQ(PrecisionVoie(0.04), 3);
    EXPECT_EQ(PrecisionVoie(1e-5), 6);
    EXPECT_EQ(PrecisionVoie(std::pow(10.0, -2.5)), 3); // nearest(2.5) is 2: halves to even
}
