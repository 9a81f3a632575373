/*
 * Converts between doubles and text in the user's locale. Reading takes two steps: EnFormeC checks
 * the shape and rewrites the text with a '.', then from_chars, which knows no locale, converts it
 * and has to consume all of it.
 */
#include "bode/locale_number.h"

#include <charconv>
#include <cmath>

#include "util/decimal_separator.h"
#include "util/number_format.h"

QString TexteReelCourt(double v)
{
    return FormatGeneral(v, 15, 0);
}

namespace
{

// The text with the locale separator turned into '.', when it has the
// shape of a number; empty otherwise.
std::string EnFormeC(const QString& texte)
{
    const QChar separateur = DecimalSeparator();
    std::string c;
    bool chiffres = false, virgule = false, exposant = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar q = texte[i];
        const bool signePermis =
            i == 0 || (exposant && (texte[i - 1] == u'e' || texte[i - 1] == u'E'));
        // isDigit also accepts the digits of other scripts, which the cast to char would garble,
        // hence the ASCII bound.
        if (q.isDigit() && q.unicode() < 128) {
            chiffres = true;
            c += static_cast<char>(q.unicode());
        } else if (q == separateur && !virgule && !exposant) {
            virgule = true;
            c += '.';
        } else if ((q == u'e' || q == u'E') && chiffres && !exposant) {
            exposant = true;
            chiffres = false; // the exponent needs digits of its own
            c += 'e';
        } else if ((q == u'+' || q == u'-') && signePermis) {
            // from_chars refuses a leading plus, so it is dropped: with a comma as separator,
            // "+1,5E-3" becomes "1.5e-3".
            if (q == u'-') c += '-';
        } else {
            return {};
        }
    }
    return chiffres ? c : std::string();
}

} // namespace

std::optional<double> LitReelLocal(const QString& texte)
{
    const std::string c = EnFormeC(texte.trimmed());
    if (c.empty()) return std::nullopt;
    double v = 0;
    const auto [fin, erreur] = std::from_chars(c.data(), c.data() + c.size(), v);
    // A number too large for a double, such as 1e999, comes back as an error and is refused too.
    if (erreur != std::errc() || fin != c.data() + c.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}
