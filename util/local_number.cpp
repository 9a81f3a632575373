#include "util/local_number.h"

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
// an overflow when the value is beyond the double range.
struct TFormeC {
    std::string texte;
    long long ordre = 0;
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
    long long significatifs = 0; // digits from the first non-zero one
    long long zerosDeTete = 0;   // zeros of the fraction before it
    bool nonNul = false;
    for (; i < texte.size() && ChiffreAscii(texte[i]); ++i) {
        nonNul = nonNul || texte[i] != u'0';
        if (nonNul) ++significatifs;
        f.texte += static_cast<char>(texte[i].unicode());
    }
    if (i == debutEntier) return std::nullopt; // ".5" has no integer digits
    if (i < texte.size() && texte[i] == separateur) {
        f.texte += '.';
        for (++i; i < texte.size() && ChiffreAscii(texte[i]); ++i) {
            if (!nonNul && texte[i] == u'0') ++zerosDeTete;
            nonNul = nonNul || texte[i] != u'0';
            f.texte += static_cast<char>(texte[i].unicode());
        }
    }
    f.ordre = significatifs > 0 ? significatifs : -zerosDeTete;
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
    }
    if (i != texte.size()) return std::nullopt;
    return f;
}

std::optional<double> LitAvecSeparateur(QStringView texte, QChar separateur)
{
    const std::optional<TFormeC> f = EnFormeC(texte, separateur);
    if (!f) return std::nullopt;
    // from_chars takes no locale: the process's numeric locale, whatever the
    // desktop set, cannot change what a number reads as.
    double v = 0;
    const char* debut = f->texte.data();
    const char* fin = debut + f->texte.size();
    const auto [ptr, erreur] = std::from_chars(debut, fin, v);
    if (erreur == std::errc::result_out_of_range) {
        // Too small for a double reads as zero; too large is no number.
        if (f->ordre > 0) return std::nullopt;
        return f->texte.front() == '-' ? -0.0 : 0.0;
    }
    if (erreur != std::errc() || ptr != fin || !std::isfinite(v)) return std::nullopt;
    return v;
}

} // namespace

std::optional<double> LitReelLocal(QStringView texte)
{
    return LitAvecSeparateur(texte, DecimalSeparator());
}

std::optional<double> LitReelPoint(QStringView texte)
{
    return LitAvecSeparateur(texte, u'.');
}
