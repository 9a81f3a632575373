#include "link/number_reader.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "util/decimal_separator.h"
#include "util/si_prefix.h"

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The letters read back; Z and Y are written but never read.
constexpr std::u16string_view kLettresLues = u"yzafpn\u00B5mkMGTPE";

// Optional sign, digits with at most one separator (at least one digit),
// optional exponent: the only form a number may take.
bool FormeNumerique(QStringView t, QChar separateur)
{
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    int chiffres = 0;
    bool separateurVu = false;
    for (; i < t.size(); ++i) {
        if (t[i].isDigit() && t[i].unicode() < 0x80) {
            ++chiffres;
        } else if (t[i] == separateur && !separateurVu) {
            separateurVu = true;
        } else {
            break;
        }
    }
    if (chiffres == 0) return false;
    if (i < t.size() && (t[i] == u'E' || t[i] == u'e')) {
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
        const qsizetype debut = i;
        while (i < t.size() && t[i].unicode() >= u'0' && t[i].unicode() <= u'9') ++i;
        if (i == debut) return false;
    }
    return i == t.size();
}

} // namespace

void RemplacePrefixe(QString& texte)
{
    texte.remove(u' ');
    if (texte.isEmpty()) return;
    const char16_t derniere = texte.back().unicode();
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
    if (!FormeNumerique(texte, separateur)) return kNaN;
    if (separateur != u'.') texte.replace(separateur, u'.');
    const QByteArray ascii = texte.toLatin1();
    const double v = std::strtod(ascii.constData(), nullptr);
    return std::isfinite(v) ? v : kNaN;
}

double ValeurDeReponse(const QString& reponse)
{
    if (reponse.contains(QStringLiteral("--"))) return kNaN;
    QString t = reponse;
    qsizetype blancs = 0;
    while (blancs < t.size() && t[blancs] == u' ') ++blancs;
    t.remove(0, blancs);
    if (t.isEmpty()) return kNaN;
    for (const QString& suffixe :
         {QStringLiteral("Hz"), QStringLiteral("V"), QStringLiteral("°"), QStringLiteral("s")}) {
        const qsizetype p = t.indexOf(suffixe);
        if (p >= 0) t.truncate(p);
    }
    return LitReel(t);
}
