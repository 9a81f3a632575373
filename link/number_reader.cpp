/*
 * Reads numbers in stages. ValeurDeReponse strips leading blanks and the unit, LitReel aligns the
 * decimal separator with the user's, RemplacePrefixe spells an SI letter as an exponent, and
 * LitReelLocal parses the result. A text that fails to parse comes out as NaN, so callers must
 * test for it.
 */
#include "link/number_reader.h"

#include <cmath>
#include <limits>

#include "util/decimal_separator.h"
#include "util/local_number.h"
#include "util/si_prefix.h"

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The letters read back; Z and Y are written but never read.
constexpr std::u16string_view kLettresLues = u"yzafpn\u00B5mkMGTPE";

} // namespace

void RemplacePrefixe(QString& texte)
{
    texte.remove(u' ');
    if (texte.isEmpty()) return;
    const char16_t derniere = texte.back().unicode();
    // Any other last character, a digit for instance, leaves the text as it is, less its blanks.
    if (kLettresLues.find(derniere) == std::u16string_view::npos) return;
    for (int i = 1; i < IndicePrefixeMax; ++i) {
        if (PrefixesSI[i].lettre == derniere) {
            texte.chop(1);
            texte += QLatin1StringView(PrefixesSI[i].exposant);
            return;
        }
    }
}

double LitReel(QString texte)
{
    const QChar separateur = DecimalSeparator();
    if (separateur == u',') {
        const qsizetype p = texte.indexOf(u'.');
        if (p >= 0) texte[p] = u',';
    } else if (separateur == u'.') {
        const qsizetype p = texte.indexOf(u',');
        if (p >= 0) texte[p] = u'.';
    }
    RemplacePrefixe(texte);
    return LitReelLocal(texte).value_or(kNaN);
}

double ValeurDeReponse(const QString& reponse)
{
    if (reponse.contains(QStringLiteral("--"))) return kNaN;
    QString t = reponse;
    qsizetype blancs = 0;
    while (blancs < t.size() && t[blancs] == u' ') ++blancs;
    t.remove(0, blancs);
    if (t.isEmpty()) return kNaN;
    // Cutting at the unit keeps the prefix letter before it for LitReel: "1.5 kHz" becomes "1.5
    // k", then 1.5E+3.
    for (const QString& suffixe :
         {QStringLiteral("Hz"), QStringLiteral("V"), QStringLiteral("°"), QStringLiteral("s")}) {
        const qsizetype p = t.indexOf(suffixe);
        if (p >= 0) t.truncate(p);
    }
    return LitReel(t);
}
