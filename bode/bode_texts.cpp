/*
 * Builds the French result strings from cut-offs, models and fits. Numbers pass through small
 * helpers: Fixe for a set count of decimals, Valeur for four digits, and TexteIncertain, which
 * picks one scale and one rounding step for a value and its uncertainty. The line builders on top
 * of these test for what is absent, such as a NaN, a missing model or a fit that did not converge,
 * and leave that part of the text out.
 */
#include "bode/bode_texts.h"

#include <cmath>

#include "util/decimal_separator.h"
#include "util/number_format.h"
#include "util/si_prefix.h"

namespace
{

// v with that many decimals, in the user's separator; never "-0".
QString Fixe(double v, int decimales)
{
    // Whatever would round to zero loses its sign first: with one decimal the limit is 0.05, so
    // -0.04 is written 0,0.
    if (std::fabs(v) < 0.5 * std::pow(10.0, -decimales)) v = 0;
    return QString::number(v, 'f', decimales).replace(u'.', DecimalSeparator());
}

QString Ecart(double v, const QString& unite)
{
    // The unit is appended as it comes, so the caller supplies the space where one is wanted, as
    // in " dB" but not "°".
    return FormatGeneral(v, 2, 0) + unite;
}

QString AvecPhase(const QString& nom, double f, double phase)
{
    QString t = QStringLiteral("%1 = %2").arg(nom, TexteHertz(f));
    if (!std::isnan(phase)) t += QStringLiteral(" (φ = %1)").arg(TextePhase(phase));
    return t;
}

// Four digits; a ratio (no unit) takes no prefix: K = 0,998, not 998 m.
QString Valeur(double v, const QString& unite)
{
    return unite.isEmpty() ? FormatGeneral(v, 4, 0) : TexteAvecPrefixe(v, 4, 0, unite);
}

} // namespace

QString NomDuModele(TGenreFiltre genre)
{
    switch (genre) {
    case gfPasseBas1:
        return QStringLiteral("passe-bas du 1er ordre");
    case gfPasseHaut1:
        return QStringLiteral("passe-haut du 1er ordre");
    case gfPasseBas2:
        return QStringLiteral("passe-bas du 2e ordre");
    case gfPasseBande2:
        return QStringLiteral("passe-bande du 2e ordre");
    case gfPasseHaut2:
        // Leaves the switch for the final return, so that every path through the function returns
        // a name.
        break;
    }
    return QStringLiteral("passe-haut du 2e ordre");
}

QString TexteHertz(double f)
{
    return ChaineAvecPrefixe(QStringLiteral("Hz"), f);
}

QString TextePhase(double degres)
{
    return Fixe(degres, 1) + u'°';
}

QString TexteIncertain(double v, double u, const QString& unite)
{
    // This also keeps the logarithm of u below from being taken of zero, a negative number or NaN.
    if (!std::isfinite(u) || u <= 0) return Valeur(v, unite);
    const TEchelleSI e = EchelleSI(std::fabs(v));
    // A ratio, or a value whose index lies at or beyond either end of the prefix range, is written
    // unscaled, with a factor of 1.
    const bool prefixe = !unite.isEmpty() && e.indice > 0 && e.indice < IndicePrefixeMax;
    const int indice = prefixe ? e.indice : IndiceSansPrefixe;
    const double facteur = std::pow(1000.0, indice - IndiceSansPrefixe);
    // The uncertainty's second significant digit is the last one written,
    // but never past the value's sixth: a fit of exact points is that good.
    const int ordre = std::max(int(std::floor(std::log10(u / facteur))) - 1,
                               int(std::floor(std::log10(std::fabs(v) / facteur))) - 5);
    // For v = 1605 and u = 12 on a factor of 1000, u becomes 0.012, whose exponent -2 gives ordre
    // -3. The step is then 0.001 and the text 1,605 ± 0,012.
    const double pas = std::pow(10.0, ordre);
    const auto texte = [&](double x) {
        // Rounding to the step comes before formatting because decimals cannot round left of the
        // point: with ordre 1, 1234 ± 250 is written 1230 ± 250.
        return Fixe(std::round(x / facteur / pas) * pas, std::max(0, -ordre));
    };
    const QString deux = QStringLiteral("%1 ± %2").arg(texte(v), texte(u));
    const QString suffixe = LettrePrefixe(indice) + unite;
    // The brackets make the prefix and unit apply to both numbers; a bare ratio needs none.
    return suffixe.isEmpty() ? deux : QStringLiteral("(%1) %2").arg(deux, suffixe);
}

QStringList TexteCoupures(const TCoupures& c)
{
    if (!c.Trouvee()) return {kPasDeCoupure};
    if (c.forme != frPasseBande) return {AvecPhase(QStringLiteral("fc"), c.fc, c.phaseFc)};
    QStringList lignes;
    // Each edge is tested by itself, so a band-pass of which only f1 was found still gives its
    // line.
    if (!std::isnan(c.f1)) lignes << AvecPhase(QStringLiteral("f1"), c.f1, c.phaseF1);
    if (!std::isnan(c.f2)) lignes << AvecPhase(QStringLiteral("f2"), c.f2, c.phaseF2);
    if (!std::isnan(c.f0))
        lignes << QStringLiteral("f0 = %1, Δf = %2").arg(TexteHertz(c.f0), TexteHertz(c.bande));
    return lignes;
}

QString TexteFrequences(const TModeleFiltre& m)
{
    const bool second = SecondOrdre(m.genre);
    QString t = QStringLiteral("%1 = %2").arg(second ? QStringLiteral("f0") : QStringLiteral("fc"),
                                              TexteHertz(m.f0));
    if (second) t += QStringLiteral(", Q = %1").arg(Valeur(m.Q, {}));
    return t;
}

QString TexteTheorie(const TReglageBode& r)
{
    const std::optional<TModeleFiltre> m = ModeleTheorique(r);
    if (!m) return {};
    const QString k = QStringLiteral("K = %1").arg(Valeur(r.K, {}));
    QStringList valeurs;
    if (r.composants) {
        valeurs << QStringLiteral("R = %1").arg(Valeur(r.R, QStringLiteral("Ω")));
        // L belongs to the second-order circuits alone, so a first-order text shows R and C only.
        if (SecondOrdre(m->genre))
            valeurs << QStringLiteral("L = %1").arg(Valeur(r.L, QStringLiteral("H")));
        valeurs << QStringLiteral("C = %1").arg(Valeur(r.C, QStringLiteral("F"))) << k;
        // With components the frequencies are a consequence and stand in brackets; without them,
        // below, they are the set-up's own values and join the list.
        return QStringLiteral("%1 : %2 (%3)")
            .arg(NomDuModele(m->genre), valeurs.join(QStringLiteral(", ")), TexteFrequences(*m));
    }
    valeurs << TexteFrequences(*m) << k;
    return QStringLiteral("%1 : %2").arg(NomDuModele(m->genre), valeurs.join(QStringLiteral(", ")));
}

QStringList TexteAjustement(const TAjustement& a)
{
    // Nothing else in a is read when the fit did not converge.
    if (!a.converge) return {a.raison};
    const TModeleFiltre& m = a.modele;
    QStringList lignes;
    const QString frequence = SecondOrdre(m.genre) ? QStringLiteral("f0") : QStringLiteral("fc");
    lignes << QStringLiteral("%1 = %2").arg(frequence,
                                            TexteIncertain(m.f0, a.uF0, QStringLiteral("Hz")));
    if (SecondOrdre(m.genre)) lignes << QStringLiteral("Q = %1").arg(TexteIncertain(m.Q, a.uQ, {}));
    lignes << QStringLiteral("K = %1").arg(TexteIncertain(m.K, a.uK, {}));
    QString ecart = QStringLiteral("écart RMS %1").arg(Ecart(a.rmsDb, QStringLiteral(" dB")));
    // A NaN here means no phase residual to report, so the line ends after the dB figure.
    if (!std::isnan(a.rmsDeg)) ecart += QStringLiteral(", ") + Ecart(a.rmsDeg, QStringLiteral("°"));
    return lignes << ecart;
}

QString TextePoints(int points, int ecartes)
{
    QString t = points == 1 ? QStringLiteral("1 point") : QStringLiteral("%1 points").arg(points);
    // French needs the singular for one point left out; with none, nothing is added.
    if (ecartes == 1) t += QStringLiteral(", 1 écarté (fréquence, Ve ou Vs nul ou manquant)");
    if (ecartes > 1)
        t += QStringLiteral(", %1 écartés (fréquence, Ve ou Vs nul ou manquant)").arg(ecartes);
    return t;
}
