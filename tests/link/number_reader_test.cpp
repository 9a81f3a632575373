/*
 * Pins how typed numbers and instrument replies become doubles, and how a trailing prefix letter
 * is written out as an exponent. Tables pair each text with its expected result, NaN standing for
 * a text that is no number. The decimal separator is process-wide state, so a guard sets it before
 * a parse and resets it afterwards. A last test feeds in random and very long texts.
 */
#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>

#include "link/number_reader.h"
#include "util/decimal_separator.h"

namespace
{

// The end of a guard sets a null separator, not the earlier one, so nesting two would drop the
// outer one's choice.
struct SeparateurGuard {
    explicit SeparateurGuard(QChar c) { SetDecimalSeparator(c); }
    ~SeparateurGuard() { SetDecimalSeparator(QChar()); }
};

struct Cas {
    QChar separateur;
    const char* texte;
    double attendu; // NaN: not a number
};

} // namespace

TEST(LitReel, ReadsEitherSeparatorAndPrefixes)
{
    const double nan = std::nan("");
    // A final E is a prefix, so "10E" is 10 × 1e18 = 1e19, while an E with digits after it is an
    // exponent. Overflow (1e999) gives NaN, underflow (1e-400) gives 0.
    const Cas cas[] = {
        {',', "1.5k", 1500},    {',', "1.000,5", nan},    {',', "2,5", 2.5},
        {'.', "2,2 µ", 2.2e-6}, {'.', "12 V", nan},       {'.', "4Z", nan},
        {'.', "", nan},         {'.', "   ", nan},        {'.', "10E", 1e19},
        {'.', "470n", 470e-9},  {'.', "-3.5E-2", -0.035}, {'.', "+7", 7},
        {'.', "1e999", nan},    {'.', "1.2.3", nan},      {'.', ".5", nan},
        {'.', "5.", 5},         {'.', "e5", nan},         {'.', "1 000", 1000},
        {'.', "3µ", 3e-6},      {'.', "3\u03bc", nan},    {'.', "2M", 2e6},
        {'.', "1m", 1e-3},      {'.', "0x10", nan},       {'.', "--", nan},
        {'.', "-.5", nan},      {'.', "1e-400", 0},       {',', "-0,25E+2", -25},
        {'.', "1e", nan},       {'.', "1e+", nan},        {'.', "+-1", nan},
    };
    for (const Cas& c : cas) {
        SeparateurGuard g(c.separateur);
        const double v = LitReel(QString::fromUtf8(c.texte));
        // NaN equals nothing, itself included, so EXPECT_DOUBLE_EQ could not check it.
        if (std::isnan(c.attendu))
            EXPECT_TRUE(std::isnan(v)) << c.texte << " gave " << v;
        else
            EXPECT_DOUBLE_EQ(v, c.attendu) << c.texte;
    }
}

TEST(RemplacePrefixe, DropsBlanksAndExpandsTheLastLetter)
{
    const std::pair<const char*, const char*> cas[] = {
        {"1.5k", "1.5E+3"}, {"470 n", "470E-9"}, {"10E", "10E+18"}, {" 1 2 ", "12"}, {"5Y", "5Y"},
        {"", ""},           {"2µ", "2E-6"},      {"7a", "7E-18"},
    };
    for (const auto& [entree, sortie] : cas) {
        QString t = QString::fromUtf8(entree);
        RemplacePrefixe(t);
        EXPECT_EQ(t, QString::fromUtf8(sortie)) << entree;
    }
}

TEST(ValeurDeReponse, CutsTheUnitAndKnowsTheMissingValue)
{
    SeparateurGuard g('.');
    EXPECT_DOUBLE_EQ(ValeurDeReponse("1.250E+03Hz"), 1250);
    EXPECT_DOUBLE_EQ(ValeurDeReponse("  12.5V"), 12.5);
    EXPECT_DOUBLE_EQ(ValeurDeReponse(QString::fromUtf8("45.0°")), 45);
    EXPECT_DOUBLE_EQ(ValeurDeReponse("2.000E-03s"), 2e-3);
    // "Hz" is cut but the k stays as a prefix: 1.5 × 1000 = 1500.
    EXPECT_DOUBLE_EQ(ValeurDeReponse("1.5 kHz"), 1500);
    EXPECT_TRUE(std::isnan(ValeurDeReponse("--")));
    EXPECT_TRUE(std::isnan(ValeurDeReponse("-- V")));
    EXPECT_TRUE(std::isnan(ValeurDeReponse("")));
    EXPECT_TRUE(std::isnan(ValeurDeReponse("   ")));
    EXPECT_TRUE(std::isnan(ValeurDeReponse("abc")));
}

TEST(LitReel, SurvivesRandomAndHugeInput)
{
    // The fixed seed makes a failing text come back on the next run.
    QRandomGenerator rng(1234);
    for (int i = 0; i < 20000; ++i) {
        QString t;
        const int n = int(rng.bounded(40));
        for (int k = 0; k < n; ++k) t.append(QChar(char16_t(rng.bounded(0x20, 0x3000))));
        (void)LitReel(t);
        (void)ValeurDeReponse(t);
    }
    const QString long1 = QString(1 << 20, u'9');
    EXPECT_TRUE(std::isnan(LitReel(long1))); // overflows: not a number
    EXPECT_TRUE(std::isnan(LitReel(QString(1 << 20, u'k'))));
}
