#include "util/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "util/decimal_separator.h"
#include "util/number_format.h"
#include "util/si_prefix.h"

namespace
{

constexpr int kChiffresMax = 17; // enough for any double

// The digits of |v| rounded to chiffres, trailing zeros dropped, and the
// decimal exponent of the first one. A value read from a text of at most
// that many digits is the double nearest to it, so the nearest text of that
// many digits is the one it was read from: no tie can arise.
struct TChiffres {
    QString chiffres;
    int exposant;
};

TChiffres Chiffres(double v, int chiffres)
{
    char texte[40];
    const char* fin = std::to_chars(texte, texte + sizeof texte, std::fabs(v),
                                    std::chars_format::scientific, chiffres - 1)
                          .ptr;
    const char* e = std::find(static_cast<const char*>(texte), fin, 'e');
    TChiffres r{QString(QChar(texte[0])), 0};
    for (const char* c = texte + 2; c < e; ++c) r.chiffres += QChar(*c);
    while (r.chiffres.size() > 1 && r.chiffres.endsWith(u'0')) r.chiffres.chop(1);
    std::from_chars(e + (e[1] == '+' ? 2 : 1), fin, r.exposant);
    return r;
}

} // namespace

QString TexteDecimal(double v, int chiffres)
{
    return FormatGeneral(v, std::clamp(chiffres, 2, 18), 1);
}

QString TexteDecimalAvecPrefixe(double v, int chiffres, const QString& unite)
{
    if (v == 0) return QStringLiteral("0 ") + unite;
    chiffres = std::clamp(chiffres, 1, kChiffresMax);
    const TChiffres c = Chiffres(v, chiffres);
    // floor(exposant / 3), toward minus infinity.
    const int palier = (c.exposant >= 0 ? c.exposant : c.exposant - 2) / 3;
    const int indice = IndiceSansPrefixe + palier;
    if (indice <= 0 || indice >= IndicePrefixeMax) return TexteDecimal(v, chiffres) + u' ' + unite;
    const int entiers = c.exposant - 3 * palier + 1; // 1 to 3 digits before the separator
    QString texte = v < 0 ? QStringLiteral("-") : QString();
    if (c.chiffres.size() <= entiers) {
        texte += c.chiffres + QString(entiers - c.chiffres.size(), u'0');
    } else {
        texte += c.chiffres.left(entiers);
        texte += DecimalSeparator();
        texte += c.chiffres.mid(entiers);
    }
    return texte + u' ' + LettrePrefixe(indice) + unite;
}
