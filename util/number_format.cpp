#include "util/number_format.h"

#include "util/decimal_separator.h"
#include "util/si_prefix.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

namespace
{

__extension__ typedef unsigned __int128 u128;

constexpr int kChiffresMin = 2;
constexpr int kChiffresMax = 18;

// A magnitude rounded to p digits: 0.d1..dk x 10^n, trailing zeros dropped.
struct TArrondi {
    char chiffres[kChiffresMax + 1]; // ASCII digits d1..dk
    int k;
    int n;
};

template <std::size_t N> constexpr std::array<std::uint64_t, N> Puissances(std::uint64_t base)
{
    std::array<std::uint64_t, N> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < N; ++i) t[i] = t[i - 1] * base;
    return t;
}
// 5^27 is the last power of 5 below 2^63; 10^18 the last power of 10 a
// rounded magnitude reaches.
constexpr auto kPuissances5 = Puissances<28>(5);
constexpr auto kPuissances10 = Puissances<kChiffresMax + 1>(10);
constexpr int kPuissance5Max = static_cast<int>(kPuissances5.size()) - 1;

// A magnitude a > 0 as m x 2^e, m an integer as wide as T's significand.
struct TBinaire {
    std::uint64_t m;
    int e;
};

template <class T> TBinaire DecomposeLent(T a)
{
    int e = 0;
    const T f = std::frexp(a, &e);
    constexpr int bits = std::numeric_limits<T>::digits;
    return {static_cast<std::uint64_t>(std::ldexp(f, bits)), e - bits};
}

// The same read from the bits, which is what a writer of many values spends
// least on: a normal double holds its significand with the leading 1 left
// out, the x87 extended format with it; denormals take the long way.
TBinaire Decompose(double a)
{
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int exposant = static_cast<int>(bits >> 52);
    if (exposant == 0) return DecomposeLent(a);
    return {(bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52), exposant - 1075};
}

TBinaire Decompose(long double a)
{
    if constexpr (std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384) {
        struct {
            std::uint64_t m;
            std::uint16_t signeExposant;
        } x{};
        std::memcpy(&x, &a, 10);
        const int exposant = x.signeExposant & 0x7fff;
        if (exposant != 0 && x.m >> 63) return {x.m, exposant - 16383 - 63};
    }
    return DecomposeLent(a);
}

// floor(a x 10^k) and whether what is left is a half or more, in 128-bit
// integers: a x 10^k = m x 5^k x 2^(e + k). False when 128 bits cannot hold
// the computation.
struct TQuotient {
    u128 q;
    bool moitie;
};

bool Echelle(TBinaire a, int k, TQuotient& r)
{
    if (k > kPuissance5Max || -k > kPuissance5Max) return false;
    u128 n = a.m;
    u128 d = 1;
    if (k >= 0)
        n *= kPuissances5[k];
    else
        d = kPuissances5[-k];
    const int b = a.e + k;
    int s = 0; // a x 10^k = n / (d x 2^s)
    if (b >= 0) {
        if (b > 126 || n >> (127 - b) != 0) return false;
        n <<= b;
    } else {
        s = -b;
    }
    if (d == 1) {
        if (s > 127) return false;
        r.q = n >> s;
        const u128 reste = n - (r.q << s);
        r.moitie = s > 0 && reste >> (s - 1) != 0;
        return true;
    }
    // The quotient needs no more than 64 bits, so neither does the divisor.
    if (s > 63) return false;
    d <<= s;
    r.q = n / d;
    const u128 reste = n % d;
    r.moitie = reste >= d - reste;
    return true;
}

// The p digits of a > 0 rounded to nearest by std::to_chars ("d.ddde+xx");
// returns the decimal exponent of the first one.
template <class T> int Chiffres(T a, int p, char* chiffres)
{
    // Room for 18 digits, a point and an exponent of "e-" and four digits.
    char texte[32];
    const char* fin =
        std::to_chars(texte, texte + sizeof texte, a, std::chars_format::scientific, p - 1).ptr;
    chiffres[0] = texte[0];
    std::memcpy(chiffres + 1, texte + 2, p - 1);
    const char* e = texte + p + 1;
    int exposant = 0;
    for (const char* c = e + 2; c < fin; ++c) exposant = exposant * 10 + (*c - '0');
    return e[1] == '-' ? -exposant : exposant;
}

// floor(x log10 2) in integers: 1292913986 is floor(log10(2) x 2^32), exact
// for |x| <= 20000, beyond the exponents of the x87 extended format.
constexpr int Log10DePuissanceDe2(int x)
{
    return static_cast<int>((std::int64_t(x) * 1292913986) >> 32);
}
static_assert(Log10DePuissanceDe2(1) == 0 && Log10DePuissanceDe2(10) == 3 &&
              Log10DePuissanceDe2(-1) == -1 && Log10DePuissanceDe2(-10) == -4 &&
              Log10DePuissanceDe2(16383) == 4931 && Log10DePuissanceDe2(-16445) == -4951);

// Rounds a finite magnitude a > 0 to p digits, a half going up on the exact
// binary value. The integer quotient decides; it holds wherever a value can
// be an exact half of its last digit, so elsewhere (tiny or huge magnitudes)
// rounding to nearest is the same and the library's digits serve.
//
// Why: an exact half is N x 10^j with N of p + 1 <= 19 digits ending in 5,
// and k = -j - 1. For j < 0 the value is binary only when 5^-j divides
// N < 10^19, so -j <= 27; for j >= 0 the odd N x 5^j must fit a significand
// of at most 64 bits with N >= 105, so j <= 24. Either way |k| <= 27, even
// with the first estimate of the exponent, which may be one too small.
template <class T> TArrondi Arrondit(T a, int p)
{
    TArrondi r;
    const TBinaire b = Decompose(a);
    // a lies in [2^x, 2^(x+1)), so floor(log10 a) is this or one more.
    int exposant = Log10DePuissanceDe2(b.e + std::numeric_limits<T>::digits - 1);
    TQuotient x{};
    const bool exact = Echelle(b, p - 1 - exposant, x);
    if (exact && x.q >= kPuissances10[p]) {
        // One digit too many: floor(y / 10) is floor(floor(y) / 10), and what
        // is left of y / 10 is a half or more exactly when that digit is 5 or
        // more.
        x.moitie = x.q % 10 >= 5;
        x.q /= 10;
        ++exposant;
    }
    if (exact) {
        if (x.moitie && ++x.q == kPuissances10[p]) {
            x.q = kPuissances10[p - 1];
            ++exposant;
        }
        std::to_chars(r.chiffres, r.chiffres + p, static_cast<std::uint64_t>(x.q));
    } else {
        exposant = Chiffres(a, p, r.chiffres);
    }
    r.k = p;
    while (r.k > 1 && r.chiffres[r.k - 1] == '0') --r.k;
    r.n = exposant + 1;
    return r;
}

char16_t* Copie(const char* chiffres, int nombre, char16_t* o)
{
    for (int i = 0; i < nombre; ++i) *o++ = static_cast<char16_t>(chiffres[i]);
    return o;
}

char16_t* Zeros(int nombre, char16_t* o)
{
    for (int i = 0; i < nombre; ++i) *o++ = u'0';
    return o;
}

char16_t* EcritFixe(const TArrondi& r, char16_t separateur, char16_t* o)
{
    if (r.n <= 0) {
        *o++ = u'0';
        *o++ = separateur;
        return Copie(r.chiffres, r.k, Zeros(-r.n, o));
    }
    o = Zeros(r.n - r.k, Copie(r.chiffres, std::min(r.k, r.n), o));
    if (r.k > r.n) {
        *o++ = separateur;
        o = Copie(r.chiffres + r.n, r.k - r.n, o);
    }
    return o;
}

char16_t* EcritScientifique(const TArrondi& r, int w, char16_t separateur, char16_t* o)
{
    *o++ = static_cast<char16_t>(r.chiffres[0]);
    if (r.k > 1) {
        *o++ = separateur;
        o = Copie(r.chiffres + 1, r.k - 1, o);
    }
    *o++ = u'E';
    if (r.n - 1 < 0) *o++ = u'-';
    char exposant[8];
    const char* fin = std::to_chars(exposant, exposant + sizeof exposant, std::abs(r.n - 1)).ptr;
    const int longueur = static_cast<int>(fin - exposant);
    return Copie(exposant, longueur, Zeros(w - longueur, o));
}

char16_t* Texte(std::u16string_view t, char16_t* o)
{
    for (const char16_t c : t) *o++ = c;
    return o;
}

// Room for a sign, 18 digits, a separator, three leading zeros or an
// exponent of "E-" and four digits.
constexpr int kTailleTexte = 32;

// Writes the text of v from o; returns its end.
template <class T> char16_t* Formate(T v, int p, int w, char16_t separateur, char16_t* o)
{
    if (std::isnan(v)) return Texte(u"NAN", o);
    if (std::isinf(v)) return Texte(v > 0 ? u"INF" : u"-INF", o);
    if (v == 0) return Texte(u"0", o);
    p = std::clamp(p, kChiffresMin, kChiffresMax);
    if (w < 0 || w > 4) w = 0;

    const TArrondi r = Arrondit(std::fabs(v), p);
    if (v < 0) *o++ = u'-';
    return r.n >= -3 && r.n <= p ? EcritFixe(r, separateur, o)
                                 : EcritScientifique(r, w, separateur, o);
}

template <class T> QString Chaine(T v, int p, int w, QChar separateur)
{
    char16_t texte[kTailleTexte];
    const char16_t* fin = Formate(v, p, w, separateur.unicode(), texte);
    return QString(reinterpret_cast<const QChar*>(texte), fin - texte);
}

template <class T> void Ajoute(QString& texte, T v, int p, int w, QChar separateur)
{
    char16_t chiffres[kTailleTexte];
    const char16_t* fin = Formate(v, p, w, separateur.unicode(), chiffres);
    texte.append(reinterpret_cast<const QChar*>(chiffres), fin - chiffres);
}

} // namespace

QString FormatGeneral(double v, int p, int w, QChar separateur)
{
    return Chaine(v, p, w, separateur);
}

QString FormatGeneral(long double v, int p, int w, QChar separateur)
{
    return Chaine(v, p, w, separateur);
}

QString FormatGeneral(double v, int p, int w)
{
    return Chaine(v, p, w, DecimalSeparator());
}

QString FormatGeneral(long double v, int p, int w)
{
    return Chaine(v, p, w, DecimalSeparator());
}

QString FormatGeneralPoint(double v, int p, int w)
{
    return Chaine(v, p, w, u'.');
}

void AjouteFormatGeneral(QString& texte, double v, int p, int w, QChar separateur)
{
    Ajoute(texte, v, p, w, separateur);
}

void AjouteFormatGeneral(QString& texte, long double v, int p, int w, QChar separateur)
{
    Ajoute(texte, v, p, w, separateur);
}

QString ChaineReel(double v, QChar separateur)
{
    return FormatGeneral(v, 6, 2, separateur);
}

QString ChaineReel(double v)
{
    return FormatGeneral(v, 6, 2);
}

QString TexteAvecPrefixe(double v, int p, int w, const QString& unite)
{
    const TEchelleSI e = EchelleSI(std::fabs(v));
    if (e.indice == 0 || e.indice == IndicePrefixeMax) return QStringLiteral("0 ") + unite;
    QString texte = v < 0 ? QStringLiteral("-") : QString();
    texte += FormatGeneral(e.mantisse, p, w);
    texte += u' ';
    texte += LettrePrefixe(e.indice);
    texte += unite;
    return texte;
}

QString ChaineAvecPrefixe(const QString& unite, double v)
{
    if (std::isnan(v)) return QStringLiteral(" ");
    return TexteAvecPrefixe(v, 4, 0, unite);
}
