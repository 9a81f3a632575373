#include "util/number_format.h"

#include "util/decimal_separator.h"
#include "util/si_prefix.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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

constexpr std::array<u128, 28> Puissances5()
{
    std::array<u128, 28> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 5;
    return t;
}
constexpr std::array<u128, 28> kPuissances5 = Puissances5();

// Writes a > 0 with `nombre` significant digits through std::to_chars
// ("d.ddde+xx", rounded to nearest on the exact binary value) and keeps the
// digits; returns the decimal exponent of the first one.
int Chiffres(double a, int nombre, char* chiffres)
{
    char texte[32];
    const char* fin =
        std::to_chars(texte, texte + sizeof texte, a, std::chars_format::scientific, nombre - 1)
            .ptr;
    chiffres[0] = texte[0];
    std::memcpy(chiffres + 1, texte + 2, nombre - 1);
    const char* e = texte + nombre + 1;
    int exposant = 0;
    for (const char* c = e + 2; c < fin; ++c) exposant = exposant * 10 + (*c - '0');
    return e[1] == '-' ? -exposant : exposant;
}

std::uint64_t Entier(const char* chiffres, int nombre)
{
    std::uint64_t n = 0;
    for (int i = 0; i < nombre; ++i) n = n * 10 + static_cast<std::uint64_t>(chiffres[i] - '0');
    return n;
}

// True when a equals n x 10^s exactly. Scaling a double by a power of two is
// exact, so both sides stay integers and the test is one product in 128 bits.
bool EstExact(double a, std::uint64_t n, int s)
{
    if (s >= 0) {
        // n x 5^s must fit a double's 53 bits, which 5^23 alone does not.
        if (s > 22) return false;
        const double entier = std::ldexp(a, -s);
        if (entier != std::floor(entier) || entier >= 0x1p127) return false;
        return static_cast<u128>(entier) == static_cast<u128>(n) * kPuissances5[s];
    }
    const int q = -s;
    // n has at most 19 digits and 5^28 already has 20.
    if (q >= static_cast<int>(kPuissances5.size())) return false;
    const double entier = std::ldexp(a, q);
    if (entier != std::floor(entier) || entier >= 1e19) return false;
    return static_cast<u128>(entier) * kPuissances5[q] == n;
}

// Rounds a finite magnitude a > 0 to p digits, a half going up. One digit
// more, rounded to nearest, tells the side of the half on the exact value
// unless it is a 5; then either the exact value is that half (proved in
// integers) or the correctly rounded p digits are already the answer.
TArrondi Arrondit(double a, int p)
{
    TArrondi r;
    int exposant = Chiffres(a, p + 1, r.chiffres);
    bool monte = r.chiffres[p] > '5';
    if (r.chiffres[p] == '5') {
        monte = EstExact(a, Entier(r.chiffres, p + 1), exposant - p);
        if (!monte) exposant = Chiffres(a, p, r.chiffres);
    }
    if (monte) {
        int i = p - 1;
        while (i >= 0 && r.chiffres[i] == '9') r.chiffres[i--] = '0';
        if (i >= 0) {
            ++r.chiffres[i];
        } else {
            r.chiffres[0] = '1';
            ++exposant;
        }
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

} // namespace

QString FormatGeneral(double v, int p, int w)
{
    if (std::isnan(v)) return QStringLiteral("NAN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (v == 0) return QStringLiteral("0");
    p = std::clamp(p, kChiffresMin, kChiffresMax);
    if (w < 0 || w > 4) w = 0;

    const TArrondi r = Arrondit(std::fabs(v), p);
    const char16_t separateur = DecimalSeparator().unicode();
    // Room for a sign, 18 digits, a separator, three leading zeros or an
    // exponent of "E-" and four digits.
    char16_t texte[32];
    char16_t* o = texte;
    if (v < 0) *o++ = u'-';
    o = r.n >= -3 && r.n <= p ? EcritFixe(r, separateur, o)
                              : EcritScientifique(r, w, separateur, o);
    return QString(reinterpret_cast<const QChar*>(texte), o - texte);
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
