/*
 * Checks the reading of decimal numbers typed by the user, and that reading and writing follow the
 * program's own decimal separator, not the C library's locale. LitReelLocal takes the separator
 * from the global setting, which a guard object sets for each case; LitDecimal is given it as an
 * argument and needs no guard.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "support/numeric_locale.h"
#include "util/decimal_separator.h"
#include "util/local_number.h"
#include "util/number_format.h"

namespace
{

struct Separateur {
    explicit Separateur(QChar c) { SetDecimalSeparator(c); }
    // Resetting in the destructor keeps the separator from leaking into the next test.
    ~Separateur() { SetDecimalSeparator(QChar()); }
};

} // namespace

// The process's numeric locale is a C library setting the user's desktop
// chooses; no number may read or write differently under it.
TEST(LitReelLocal, ReadsTheSameWhateverTheProcessLocale)
{
    for (const char* locale : {"C", "fr_FR.UTF-8", "de_DE.UTF-8"}) {
        const TLocaleNumerique l(locale);
        // A locale that is not installed is skipped; "C" is always there, so the cases run at
        // least once.
        if (!l.Active()) continue;
        SCOPED_TRACE(locale);
        const std::pair<QChar, const char*> cas[] = {
            {u'.', "999.5e+02"}, {u',', "999,5e+02"}, {u'.', "99950"}, {u',', "0,9995E5"}};
        for (const auto& [separateur, texte] : cas) {
            const Separateur s(separateur);
            EXPECT_EQ(LitReelLocal(QString::fromLatin1(texte)), 99950.0) << texte;
        }
        // The guards of the loop above have each reset the separator, so the comma is set again
        // for the writers.
        const Separateur s(u',');
        EXPECT_EQ(TexteReelCourt(0.125), "0,125");
        EXPECT_EQ(ChaineReel(-1.5e-7), "-1,5E-07");
    }
}

TEST(LitReelLocal, TakesOnlyTheOneShapeOfANumber)
{
    const Separateur s(u'.');
    // An empty optional means the text is refused. A digit is required before the point but not
    // after it, and a number too small for a double reads as 0 while one too large is refused.
    const std::pair<const char*, std::optional<double>> cas[] = {
        {"12", 12},    {"-0.5", -0.5}, {"+3e2", 300}, {"5.", 5},   {"1e-400", 0.0},
        {"1e400", {}}, {".5", {}},     {"-.5", {}},   {"1,5", {}}, {"1e", {}},
        {"e1", {}},    {" 1", {}},     {"1 ", {}},    {"--1", {}}, {"1e+-2", {}},
        {"0x1", {}},   {"", {}},       {"nan", {}},   {"inf", {}}, {"١", {}},
    };
    for (const auto& [texte, attendu] : cas)
        EXPECT_EQ(LitReelLocal(QString::fromUtf8(texte)), attendu) << texte;
}

TEST(LitDecimal, SaysHowTheNumberWasWritten)
{
    // `derniere` is the power of ten of the last digit written: "1.2346E5" has four decimals, so
    // -4 + 5 = 1. Leading zeros are not counted in `chiffres` but trailing ones are, so "0,960"
    // has 3; a lone "0" counts as 1.
    const struct {
        const char* texte;
        QChar separateur;
        double valeur;
        int chiffres, derniere;
    } cas[] = {
        {"0,960", u',', 0.96, 3, -3},
        {"-2E-5", u'.', -2e-5, 1, -5},
        {"1.2346E5", u'.', 123460, 5, 1},
        {"100", u',', 100, 3, 0},
        {"0", u'.', 0, 1, 0},
        {"0.0005", u'.', 5e-4, 1, -4},
    };
    for (const auto& c : cas) {
        const std::optional<TDecimalLu> d = LitDecimal(QString::fromLatin1(c.texte), c.separateur);
        // ASSERT leaves the test here, since the lines below dereference the result.
        ASSERT_TRUE(d) << c.texte;
        EXPECT_EQ(d->valeur, c.valeur) << c.texte;
        EXPECT_EQ(d->chiffres, c.chiffres) << c.texte;
        EXPECT_EQ(d->derniere, c.derniere) << c.texte;
    }
    EXPECT_FALSE(LitDecimal(u"0,5", u'.'));
}
