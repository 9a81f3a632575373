/*
 * Turns the positions of the cursors into lines of text. LecturesCurseurs picks the readings, from
 * the XY levels or from the samples at the two time cursors, and Paire joins two of them with
 * their difference. Differences go through Ecart, which counts in whole steps of the last digit
 * written, so that binary rounding does not show as extra digits.
 */
#include "display/cursor_readout.h"

#include <cmath>

#include "display/trace_frame.h"
#include "display/traces.h"
#include "util/decimal_text.h"
#include "util/number_format.h"

namespace
{

const QString kSans = QStringLiteral("—");
const QString kEspace = QStringLiteral("     ");

int Chiffres(double n)
{
    // 250 goes through 25 to 2.5, so k ends at 3; 0 gives 1.
    int k = 1;
    for (n = std::fabs(n); n >= 10; n /= 10) ++k;
    return k;
}

QString Valeur(double v, int chiffres, const QString& unite)
{
    return std::isfinite(v) ? TexteDecimalAvecPrefixe(v, chiffres, unite) : kSans;
}

// b - a, both written down to 10^exposant: a whole number of that step.
QString Ecart(double a, double b, int exposant, int chiffres, const QString& unite)
{
    if (!std::isfinite(a) || !std::isfinite(b)) return kSans;
    const double pas = std::pow(10.0, exposant);
    // For 1.25 and 3.75 with exposant -2, n is 250: three digits, and 250 x 0.01 is written.
    // Rounding drops the noise of the subtraction and of the division.
    const double n = std::nearbyint((b - a) / pas);
    // Near 9e15 doubles stop holding every whole number, so the plain difference is written
    // instead. The negated test also catches a NaN.
    if (!(std::fabs(n) < 9e15)) return TexteDecimalAvecPrefixe(b - a, chiffres, unite);
    return TexteDecimalAvecPrefixe(n * pas, Chiffres(n), unite);
}

// "t1 = 1,25 ms     t2 = 3,75 ms     Δt = 2,5 ms": a pair of readings and their difference.
QString Paire(const QString& nom, const QString& a, const QString& b, const QString& ecart)
{
    return nom + QStringLiteral("1 = ") + a + kEspace + nom + QStringLiteral("2 = ") + b + kEspace +
           QStringLiteral("Δ") + nom + QStringLiteral(" = ") + ecart;
}

QString Niveaux(const QString& nom, const TCourbe& c, const TNiveau& n1, const TNiveau& n2)
{
    const QString& u = c.colonne.EnTete.Unite;
    // Dividing by the level's own step gives its digit count: 1.5 with exponent -1 is 15 steps,
    // hence 2 digits.
    const int chiffres1 = Chiffres(n1.valeur / std::pow(10.0, n1.exposant));
    const int chiffres2 = Chiffres(n2.valeur / std::pow(10.0, n2.exposant));
    // The finer of the two steps serves for the difference, as the coarser would round one level
    // away: 1.5 and 0.25 differ by -125 steps of 0.01.
    return Paire(nom, Valeur(n1.valeur, chiffres1, u), Valeur(n2.valeur, chiffres2, u),
                 Ecart(n1.valeur, n2.valeur, std::min(n1.exposant, n2.exposant), 17, u)) +
           kEspace + QStringLiteral("(") + c.colonne.EnTete.Nom + QStringLiteral(")");
}

} // namespace

QStringList LecturesCurseurs(const TTraces& t, const TCadrage& c)
{
    QStringList lignes;
    if (t.Vide()) return lignes;
    // An XY view returns before t1 and t2 are used as sample indices.
    if (const TCourbe* x = CourbeHorizontaleXY(t)) {
        lignes << Niveaux(QStringLiteral("X"), *x, c.x1, c.x2);
        lignes << Niveaux(QStringLiteral("Y"), *CourbeVerticale(t, c), c.v1, c.v2);
        return lignes;
    }
    const TColonneLue& a = t.abscisse.colonne;
    // Both indices must lie within the abscissa and every channel; they are not checked here.
    const std::size_t j1 = std::size_t(c.t1), j2 = std::size_t(c.t2);
    const double t1 = a.Valeurs[j1], t2 = a.Valeurs[j2];
    const QString& u = a.EnTete.Unite;
    QString temps = Paire(a.EnTete.Nom, Valeur(t1, a.Chiffres, u), Valeur(t2, a.Chiffres, u),
                          Ecart(t1, t2, a.Derniere, a.Chiffres, u));
    // Equal times would divide by zero, and only seconds give hertz. The absolute value makes the
    // cursors' order indifferent: 1.25 ms and 3.75 ms give 400 Hz either way.
    if (u == u"s" && std::isfinite(t2 - t1) && t2 != t1)
        temps += kEspace + QStringLiteral("1/Δ") + a.EnTete.Nom + QStringLiteral(" = ") +
                 ChaineAvecPrefixe(QStringLiteral("Hz"), 1 / std::fabs(t2 - t1));
    lignes << temps;
    for (const TCourbe& v : t.voies) {
        const TColonneLue& col = v.colonne;
        const QString& uv = col.EnTete.Unite;
        lignes << col.EnTete.Nom + QStringLiteral(" : ") +
                      Valeur(col.Valeurs[j1], col.Chiffres, uv) + QStringLiteral(" en ") +
                      a.EnTete.Nom + QStringLiteral("1, ") +
                      Valeur(col.Valeurs[j2], col.Chiffres, uv) + QStringLiteral(" en ") +
                      a.EnTete.Nom + QStringLiteral("2");
    }
    lignes << Niveaux(QStringLiteral("V"), *CourbeVerticale(t, c), c.v1, c.v2);
    return lignes;
}
