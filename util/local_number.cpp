#include "util/local_number.h"

#include <cmath>
#include <cstdlib>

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
std::string EnFormeC(QStringView texte)
{
    const QChar separateur = DecimalSeparator();
    std::string c;
    bool chiffres = false, virgule = false, exposant = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar q = texte[i];
        const bool signePermis =
            i == 0 || (exposant && (texte[i - 1] == u'e' || texte[i - 1] == u'E'));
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
            c += static_cast<char>(q.unicode());
        } else {
            return {};
        }
    }
    return chiffres ? c : std::string();
}

} // namespace

std::optional<double> LitReelLocal(QStringView texte)
{
    const std::string c = EnFormeC(texte);
    if (c.empty()) return std::nullopt;
    // strtod in the C numeric locale the process keeps; a value too small
    // for a double reads as zero, one too large is no number.
    const double v = std::strtod(c.c_str(), nullptr);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}
