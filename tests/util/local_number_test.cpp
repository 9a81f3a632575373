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
    ~Separateur() { SetDecimalSeparator(QChar()); }
};

} // namespace

// The process's numeric locale is a C library setting the user's desktop
// chooses; no number may read or write differently under it.
TEST(LitReelLocal, ReadsTheSameWhateverTheProcessLocale)
{
    for (const char* locale : {"C", "fr_FR.UTF-8", "de_DE.UTF-8"}) {
        const TLocaleNumerique l(locale);
        if (!l.Active()) continue;
        SCOPED_TRACE(locale);
        const std::pair<QChar, const char*> cas[] = {
            {u'.', "999.5e+02"}, {u',', "999,5e+02"}, {u'.', "99950"}, {u',', "0,9995E5"}};
        for (const auto& [separateur, texte] : cas) {
            const Separateur s(separateur);
            EXPECT_EQ(LitReelLocal(QString::fromLatin1(texte)), 99950.0) << texte;
        }
        const Separateur s(u',');
        EXPECT_EQ(TexteReelCourt(0.125), "0,125");
        EXPECT_EQ(ChaineReel(-1.5e-7), "-1,5E-07");
    }
}

TEST(LitReelLocal, TakesOnlyTheOneShapeOfANumber)
{
    const Separateur s(u'.');
    const std::pair<const char*, std::optional<double>> cas[] = {
        {"12", 12},    {"-0.5", -0.5}, {"+3e2", 300}, {"5.", 5},   {"1e-400", 0.0},
        {"1e400", {}}, {".5", {}},     {"-.5", {}},   {"1,5", {}}, {"1e", {}},
        {"e1", {}},    {" 1", {}},     {"1 ", {}},    {"--1", {}}, {"1e+-2", {}},
        {"0x1", {}},   {"", {}},       {"nan", {}},   {"inf", {}}, {"١", {}},
    };
    for (const auto& [texte, attendu] : cas)
        EXPECT_EQ(LitReelLocal(QString::fromUtf8(texte)), attendu) << texte;
}
