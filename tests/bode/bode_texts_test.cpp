/*
 * Checks the French texts shown for cut-offs, models, fits and point counts, character by
 * character. Numbers go through the current decimal separator, so each test imposes the comma
 * before it asks for a text. Absent values (no f1, no phase, no uncertainty) must drop their part
 * of the text rather than show a placeholder.
 */
#include <gtest/gtest.h>

#include "bode/bode_texts.h"
#include "support/separator_guard.h"

// A fitted value to the digits its uncertainty gives, on one prefix.
TEST(TexteIncertain, RoundsToTheUncertaintysSecondDigit)
{
    const SeparateurImpose virgule(u',');
    struct Cas {
        double v, u;
        const char* unite;
        const char* texte;
    };
    // First case traced: 12.3 keeps two digits, 12 Hz, which is 0,012 on the kHz prefix chosen for
    // the value, so 1605.23 stops at the same decimal, 1,605. The value and its uncertainty share
    // prefix and decimals. Without a unit the brackets go, and a NaN uncertainty leaves the plain
    // value.
    const Cas cas[] = {
        {1605.23, 12.3, "Hz", "(1,605 ± 0,012) kHz"},
        {1234.5, 120, "Hz", "(1,23 ± 0,12) kHz"},
        {0.99812, 0.00431, "", "0,9981 ± 0,0043"},
        {2, 0.5, "", "2,00 ± 0,50"},
        {150000, 9000, "Hz", "(150,0 ± 9,0) kHz"},
        {1000, std::nan(""), "Hz", "1 kHz"},
        // Exact points fit to the last digit; six digits are enough.
        {1000, 1e-12, "Hz", "(1,00000 ± 0,00000) kHz"},
    };
    for (const Cas& c : cas) EXPECT_EQ(TexteIncertain(c.v, c.u, c.unite), c.texte) << c.texte;
}

TEST(TexteBode, CutOffsModelsAndFitsForAReader)
{
    const SeparateurImpose virgule(u',');
    TCoupures bas;
    bas.fc = 1591.55;
    bas.phaseFc = -45.04;
    EXPECT_EQ(TexteCoupures(bas), QStringList{"fc = 1,592 kHz (φ = -45,0°)"});
    TCoupures bande;
    bande.forme = frPasseBande;
    // With f2 alone, neither the centre nor the width can be given, so a single line remains.
    bande.f2 = 2000;
    EXPECT_EQ(TexteCoupures(bande), QStringList{"f2 = 2 kHz"});
    bande.f1 = 500;
    bande.f0 = 1000;
    bande.bande = 1500;
    EXPECT_EQ(TexteCoupures(bande),
              (QStringList{"f1 = 500 Hz", "f2 = 2 kHz", "f0 = 1 kHz, Δf = 1,5 kHz"}));
    EXPECT_EQ(TexteCoupures(TCoupures{}), QStringList{kPasDeCoupure});

    TReglageBode r;
    EXPECT_EQ(TexteTheorie(r), "");
    r.genre = gfPasseBas1;
    r.K = 0.5;
    EXPECT_EQ(TexteTheorie(r), "passe-bas du 1er ordre : fc = 1 kHz, K = 0,5");
    // With components on, the typed 1 kHz gives way to 1/(2π·1 kΩ·100 nF) = 1,592 kHz. For the
    // band-pass below, √(L/C) is 1 kΩ, equal to R, hence Q = 1.
    r.composants = true;
    EXPECT_EQ(TexteTheorie(r),
              "passe-bas du 1er ordre : R = 1 kΩ, C = 100 nF, K = 0,5 (fc = 1,592 kHz)");
    r.genre = gfPasseBande2;
    EXPECT_EQ(TexteTheorie(r), "passe-bande du 2e ordre : R = 1 kΩ, L = 100 mH, C = 100 nF, "
                               "K = 0,5 (f0 = 1,592 kHz, Q = 1)");

    // Until converge is set, the reason is the whole text.
    TAjustement a;
    a.raison = "Trop peu de points";
    EXPECT_EQ(TexteAjustement(a), QStringList{"Trop peu de points"});
    a.converge = true;
    a.modele = {gfPasseBande2, 0.998, 1605.2, 2.03};
    a.uF0 = 12.3;
    a.uQ = 0.031;
    a.uK = 0.0042;
    a.rmsDb = 0.052;
    EXPECT_EQ(TexteAjustement(a), (QStringList{"f0 = (1,605 ± 0,012) kHz", "Q = 2,030 ± 0,031",
                                               "K = 0,9980 ± 0,0042", "écart RMS 0,052 dB"}));
    // The phase residual joins the last line once it has a value.
    a.rmsDeg = 0.31;
    EXPECT_EQ(TexteAjustement(a).last(), "écart RMS 0,052 dB, 0,31°");

    // The count of points left out is omitted when it is 0.
    EXPECT_EQ(TextePoints(1, 0), "1 point");
    EXPECT_EQ(TextePoints(24, 2), "24 points, 2 écartés (fréquence, Ve ou Vs nul ou manquant)");
}
