#include "util/local_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "util/decimal_separator.h"
#include "util/number_format.h"

QString TexteReelCourt(double v)
{
    return FormatGeneral(v, 15, 0);
}

namespace
{

// A number in the only shape accepted, rewritten for std::from_chars: no
// leading "+", "." as separator, "e" before the exponent. `ordre` is the
// decimal order of magnitude of the text (digits before the point of the
// first significant one, plus the exponent), which tells an underflow from
// an overflow when the value is beyond the double range. `chiffres` and
// `derniere` say how it was written (see TDecimalLu).
struct TFormeC {
    std::string texte;
    long long ordre = 0;
    long long chiffres = 0;
    long long derniere = 0;
};

bool ChiffreAscii(QChar q)
{
    return q.unicode() >= u'0' && q.unicode() <= u'9';
}

// Optional sign, integer digits, optional separator and fraction digits,
// optional exponent with its own sign and digits; nothing else.
std::optional<TFormeC> EnFormeC(QStringView texte, QChar separateur)
{
    TFormeC f;
    qsizetype i = 0;
    if (i < texte.size() && (texte[i] == u'+' || texte[i] == u'-')) {
        if (texte[i] == u'-') f.texte += '-';
        ++i;
    }
    const qsizetype debutEntier = i;
    long long significatifs = 0; // integer digits from the first non-zero one
    long long zerosDeTete = 0;   // zeros of the fraction before it
    long long decimales = 0;     // digits after the separator
    bool nonNul = false;
    for (; i < texte.size() && ChiffreAscii(texte[i]); ++i) {
        nonNul = nonNul || texte[i] != u'0';
        if (nonNul) ++significatifs;
        f.texte += static_cast<char>(texte[i].unicode());
    }
    if (i == debutEntier) return std::nullopt; // ".5" has no integer digits
    f.chiffres = significatifs;
    if (i < texte.size() && texte[i] == separateur) {
        f.texte += '.';
        for (++i; i < texte.size() && ChiffreAscii(texte[i]); ++i) {
            if (!nonNul && texte[i] == u'0') ++zerosDeTete;
            nonNul = nonNul || texte[i] != u'0';
            if (nonNul) ++f.chiffres;
            ++decimales;
            f.texte += static_cast<char>(texte[i].unicode());
        }
    }
    f.ordre = significatifs > 0 ? significatifs : -zerosDeTete;
    f.chiffres = std::max(1LL, f.chiffres);
    f.derniere = -decimales;
    if (i < texte.size() && (texte[i] == u'e' || texte[i] == u'E')) {
        f.texte += 'e';
        ++i;
        const bool negatif = i < texte.size() && texte[i] == u'-';
        if (negatif) f.texte += '-';
        if (i < texte.size() && (texte[i] == u'+' || texte[i] == u'-')) ++i;
        const qsizetype debutExposant = i;
        long long exposant = 0;
        for (; i < texte.size() && ChiffreAscii(texte[i]); ++i) {
            exposant = std::min(exposant * 10 + (texte[i].unicode() - u'0'), 1'000'000'000LL);
            f.texte += static_cast<char>(texte[i].unicode());
        }
        if (i == debutExposant) return std::nullopt;
        f.ordre += negatif ? -exposant : exposant;
        f.derniere += negatif ? -exposant : exposant;
    }
    if (i != texte.size()) return std::nullopt;
    return f;
}

} // namespace

namespace
{

std::optional<double> ValeurLue(QStringView texte, QChar separateur)
{
    const std::optional<TDecimalLu> d = LitDecimal(texte, separateur);
    if (!d) return std::nullopt;
    return d->valeur;
}

} // namespace

std::optional<double> LitReelLocal(QStringView texte)
{
    return ValeurLue(texte, DecimalSeparator());
}

std::optional<double> LitReelPoint(QStringView texte)
{
    return ValeurLue(texte, u'.');
}

std::optional<TDecimalLu> LitDecimal(QStringView texte, QChar separateur)
{
    const std::optional<TFormeC> f = EnFormeC(texte, separateur);
    if (!f) return std::nullopt;
    // Far beyond any digit a double holds; kept in an int.
    const auto borne = [](long long n) { return int(std::clamp(n, -100000LL, 100000LL)); };
    TDecimalLu lu{0, borne(f->chiffres), borne(f->derniere)};
    // from_chars takes no locale: the process's numeric locale, whatever the
    // desktop set, cannot change what a number reads as.
    double v = 0;
    const char* debut = f->texte.data();
    const char* fin = debut + f->texte.size();
    const auto [ptr, erreur] = std::from_chars(debut, fin, v);
    if (erreur == std::errc::result_out_of_range) {
        // Too small for a double reads as zero; too large is no number.
        if (f->ordre > 0) return std::nullopt;
        lu.valeur = f->texte.front() == '-' ? -0.0 : 0.0;
        return lu;
    }
    if (erreur != std::errc() || ptr != fin || !std::isfinite(v)) return std::nullopt;
    lu.valeur = v;
    return lu;
}
