#include <gtest/gtest.h>

#include "util/decimal_separator.h"
#include "util/number_format.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale.h>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace
{

// Every text below is written with "."; each table also runs with ",".
class Separateur
{
public:
    explicit Separateur(QChar c) { SetDecimalSeparator(c); }
    ~Separateur() { SetDecimalSeparator(QChar()); }
};

// Compared as std::string so that a failure prints the texts.
std::string AvecSeparateur(const char* texte, QChar separateur)
{
    return QString::fromUtf8(texte).replace(u'.', separateur).toStdString();
}

template <class T> struct CasFormat {
    T v;
    int p;
    int w;
    const char* attendu;
};

template <class T, std::size_t N> void VerifieAvecLesDeuxSeparateurs(const CasFormat<T> (&cas)[N])
{
    for (const QChar separateur : {QChar(u'.'), QChar(u',')}) {
        const Separateur s(separateur);
        for (const CasFormat<T>& c : cas)
            EXPECT_EQ(FormatGeneral(c.v, c.p, c.w).toStdString(),
                      AvecSeparateur(c.attendu, separateur))
                << c.attendu << " p=" << c.p << " w=" << c.w;
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const CasFormat<double> kCasFormat[] = {
    {1234567, 6, 2, "1.23457E06"},
    {0.00001, 6, 2, "1E-05"},
    {0.000123, 6, 2, "0.000123"},
    {0.0001, 6, 2, "0.0001"},
    {-0.001, 6, 2, "-0.001"},
    {250, 6, 2, "250"},
    {1200, 6, 2, "1200"},
    {123456, 6, 2, "123456"},
    {123.456, 6, 2, "123.456"},
    {123456, 5, 1, "1.2346E5"},
    {0.00002, 5, 1, "2E-5"},
    // A half goes up on the exact value: exact halves, both sides of zero,
    // below and above the point...
    {0.125, 2, 2, "0.13"},
    {-0.125, 2, 2, "-0.13"},
    {12345, 4, 2, "1.235E04"},
    {1250000, 2, 2, "1.3E06"},
    // ...values whose decimal text looks like a half but lies just below...
    {2.675, 3, 2, "2.67"},
    {9.9999995, 7, 2, "9.999999"},
    // ...and a carry that adds a digit.
    {999999.5, 6, 2, "1E06"},
    {9.96, 2, 2, "10"},
    {0.1, 18, 2, "0.100000000000000006"},
    {5e-324, 6, 2, "4.94066E-324"},
    {-1.5e300, 6, 2, "-1.5E300"},
    // Exponent widths, and p and w outside their ranges.
    {1e6, 4, 0, "1E6"},
    {1e6, 4, 4, "1E0006"},
    {1e6, 4, 5, "1E6"},
    {1e-6, 4, -1, "1E-6"},
    {0.125, 1, 2, "0.13"},
    {1.0 / 3, 30, 2, "0.333333333333333315"},
    {0, 6, 2, "0"},
    {-0.0, 6, 2, "0"},
    {kNaN, 6, 2, "NAN"},
    {kInf, 6, 2, "INF"},
    {-kInf, 6, 2, "-INF"},
};

TEST(FormatGeneral, WritesTheTableWithEitherSeparator)
{
    VerifieAvecLesDeuxSeparateurs(kCasFormat);
}

// Values a double cannot hold: the last digit comes from the extended value
// itself, and the exponent may take four digits.
const CasFormat<long double> kCasEtendu[] = {
    {-99.0L - 0.05, 3, 1, "-99.1"},                       // 0.05 lies above the half
    {-99.0 - 0.05, 3, 1, "-99"},                          // its double below
    {123456789012345678.5L, 18, 2, "123456789012345679"}, // an exact half at 18 digits
    {123456789012345677.5L, 18, 2, "123456789012345678"},
    {1.0L + 0x1p-63L, 18, 2, "1"},
    {1.0L / 3, 18, 2, "0.333333333333333333"},
    {std::numeric_limits<long double>::max(), 6, 2, "1.18973E4932"},
    {-std::numeric_limits<long double>::denorm_min(), 6, 2, "-3.6452E-4951"},
    {std::numeric_limits<long double>::quiet_NaN(), 6, 2, "NAN"},
    {-std::numeric_limits<long double>::infinity(), 6, 2, "-INF"},
    {0.0L, 6, 2, "0"},
};

TEST(FormatGeneral, WritesExtendedValuesWithTheirOwnDigits)
{
    VerifieAvecLesDeuxSeparateurs(kCasEtendu);
}

TEST(FormatGeneral, ChaineReelIsSixDigitsTwoExponentDigits)
{
    const Separateur s(u'.');
    EXPECT_EQ(ChaineReel(1234567), "1.23457E06");
    EXPECT_EQ(ChaineReel(-0.04), "-0.04");
    EXPECT_EQ(ChaineReel(kNaN), "NAN");
}

// The reference prints in the C locale whatever the suite runs under.
class LocaleC
{
public:
    LocaleC() : c_(newlocale(LC_NUMERIC_MASK, "C", nullptr)), avant_(uselocale(c_)) {}
    ~LocaleC()
    {
        uselocale(avant_);
        freelocale(c_);
    }

private:
    locale_t c_;
    locale_t avant_;
};

// glibc prints the exact decimal value of a double or a long double, rounded
// in the current rounding mode, and switches to scientific at the same place
// as the general format; only its exponent sign "+" differs.
template <class T> std::string Glibc(T v, int p)
{
    const LocaleC c;
    char texte[64];
    if constexpr (std::is_same_v<T, long double>)
        std::snprintf(texte, sizeof texte, "%.*LG", p, v);
    else
        std::snprintf(texte, sizeof texte, "%.*G", p, v);
    std::string s(texte);
    if (const auto e = s.find("E+"); e != std::string::npos) s.erase(e + 1, 1);
    return s;
}

// The significant digits of the exact value of v (enough to tell a possible
// half at 18 digits from the rest).
template <class T> int ChiffresExacts(T v)
{
    const LocaleC c;
    char texte[64];
    std::snprintf(texte, sizeof texte, "%.40Le", static_cast<long double>(std::fabs(v)));
    std::string mantisse(texte, std::string(texte).find('e'));
    mantisse.erase(1, 1);
    return static_cast<int>(mantisse.find_last_not_of('0')) + 1;
}

// Away from exact halves, round-to-nearest and half-up agree.
template <class T> void CompareAuxArrondisExacts(std::uint64_t graine, int exposantMax)
{
    std::mt19937_64 hasard(graine);
    std::uniform_real_distribution<T> mantisse(1, 10);
    std::uniform_int_distribution<int> exposant(-exposantMax, exposantMax);
    std::uniform_int_distribution<int> chiffres(2, 18);
    for (int i = 0; i < 200000; ++i) {
        T v = mantisse(hasard) * std::pow(T(10), T(exposant(hasard)));
        if (i % 2) v = -v;
        const int p = chiffres(hasard);
        if (ChiffresExacts(v) == p + 1) continue;
        ASSERT_EQ(FormatGeneral(v, p, 2).toStdString(), Glibc(v, p)) << double(v) << " p=" << p;
    }
}

TEST(FormatGeneral, MatchesExactRoundingOnArbitraryValues)
{
    const Separateur s(u'.');
    CompareAuxArrondisExacts<double>(12345, 40);
    CompareAuxArrondisExacts<long double>(23456, 400);
}

// On an exact half of a positive value, rounding upward is half-up.
class ArrondiVersLeHaut
{
public:
    ArrondiVersLeHaut() { std::fesetround(FE_UPWARD); }
    ~ArrondiVersLeHaut() { std::fesetround(FE_TONEAREST); }
};

// Odd multiples of 2^-t and integers ending in 5 followed by zeros: their
// last significant digit is a 5.
template <class T, class Tirage>
void ArronditLesMoitiesVersLeHaut(std::uint64_t graine, Tirage entier)
{
    std::mt19937_64 hasard(graine);
    std::uniform_int_distribution<int> puissance(0, 12);
    int moities = 0;
    for (int i = 0; i < 20000; ++i) {
        const T v =
            i % 2 ? std::ldexp(static_cast<T>(2 * entier(hasard) + 1), -puissance(hasard) - 1)
                  : static_cast<T>(10 * entier(hasard) + 5) * std::pow(T(10), T(puissance(hasard)));
        const int p = ChiffresExacts(v) - 1;
        if (p < 2 || p > 18) continue;
        ++moities;
        const std::string attendu = [&] {
            const ArrondiVersLeHaut haut;
            return Glibc(v, p);
        }();
        ASSERT_EQ(FormatGeneral(v, p, 2).toStdString(), attendu) << double(v) << " p=" << p;
    }
    EXPECT_GT(moities, 10000); // the draw really is made of halves
}

TEST(FormatGeneral, RoundsExactHalvesUp)
{
    const Separateur s(u'.');
    ArronditLesMoitiesVersLeHaut<double>(54321,
                                         std::uniform_int_distribution<long long>(1, 1'000'000));
    // Integers of every length up to 17 digits, past a double's 53 bits.
    ArronditLesMoitiesVersLeHaut<long double>(65432, [](std::mt19937_64& hasard) {
        const int chiffres = std::uniform_int_distribution<int>(1, 17)(hasard);
        return std::uniform_int_distribution<long long>(
            1, static_cast<long long>(std::pow(10.0, chiffres)))(hasard);
    });
}

// The writers' form reads the value's bits, estimates its decimal exponent
// in integers and keeps one digit less when the estimate was one short: held
// to the exact rounding at the ends of both ranges, at every power of two
// and of ten with their neighbours, and appended with the separator given
// just as the text of its own has it.
template <class T> void CompareAuxBornes(int p)
{
    std::vector<T> valeurs{std::numeric_limits<T>::denorm_min(), std::numeric_limits<T>::min(),
                           std::numeric_limits<T>::max()};
    // Some 300 exponents of each, spread unevenly over the whole range.
    const int premier = std::numeric_limits<T>::min_exponent - std::numeric_limits<T>::digits;
    const int pas = (std::numeric_limits<T>::max_exponent - premier) / 300;
    for (int e = premier; e <= std::numeric_limits<T>::max_exponent; e += 1 + (e * e) % (2 * pas))
        valeurs.push_back(std::ldexp(T(1), e));
    for (int n = std::numeric_limits<T>::min_exponent10 - 10;
         n <= std::numeric_limits<T>::max_exponent10; n += 1 + (n * n) % (pas / 2 + 1))
        valeurs.push_back(std::pow(T(10), T(n)));
    const std::size_t centres = valeurs.size();
    for (std::size_t i = 0; i < centres; ++i) {
        valeurs.push_back(std::nextafter(valeurs[i], T(0)));
        valeurs.push_back(std::nextafter(valeurs[i], std::numeric_limits<T>::infinity()));
    }
    for (const T v : valeurs) {
        if (!(v > 0) || std::isinf(v)) continue;
        for (const T signe : {T(1), T(-1)}) {
            const T x = signe * v;
            QString texte = QStringLiteral("x\t");
            AjouteFormatGeneral(texte, x, p, 2, u',');
            ASSERT_EQ(texte, QStringLiteral("x\t") + FormatGeneral(x, p, 2, u','));
            if (ChiffresExacts(x) == p + 1) continue; // a possible half: glibc rounds to even
            const std::string exact = Glibc(x, p);
            ASSERT_EQ(FormatGeneral(x, p, 2, u'.').toStdString(), exact) << double(x) << " p=" << p;
            ASSERT_EQ(FormatGeneral(x, p, 2, u',').toStdString(),
                      QString::fromStdString(exact).replace(u'.', u',').toStdString());
        }
    }
}

TEST(FormatGeneral, TheWritersFormIsExactAtTheBoundsOfEitherRange)
{
    for (const int p : {2, 6, 18}) {
        CompareAuxBornes<double>(p);
        CompareAuxBornes<long double>(p);
    }
}

struct CasPrefixe {
    double v;
    const char* unite;
    const char* attendu;
};

const CasPrefixe kCasPrefixe[] = {
    {0, "V", "0 V"},
    {1500, "Hz", "1.5 kHz"},
    {999, "Hz", "999 Hz"},
    {999.5, "Hz", "0.9995 kHz"},
    {-0.0025, "s", "-2.5 ms"},
    {4.7e-6, "F", "4.7 \u00B5F"},
    {12345678, "Hz", "12.35 MHz"},
    {1e-24, "s", "1 ys"},
    {1e24, "Hz", "1 YHz"},
    {2e-28, "s", "0 s"},
    {-2e-28, "s", "0 s"},
    {1e27, "Hz", "0 Hz"},
    {kInf, "Hz", "0 Hz"},
    {5, "", "5 "},
    {kNaN, "V", " "},
};

TEST(ChaineAvecPrefixe, ScalesToThePrefixWithEitherSeparator)
{
    for (const QChar separateur : {QChar(u'.'), QChar(u',')}) {
        const Separateur s(separateur);
        for (const CasPrefixe& c : kCasPrefixe)
            EXPECT_EQ(ChaineAvecPrefixe(QString::fromUtf8(c.unite), c.v).toStdString(),
                      AvecSeparateur(c.attendu, separateur))
                << c.attendu;
    }
}

} // namespace
