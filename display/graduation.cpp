/*
 * Graduation picks one prefix and decimal count for a whole axis, and Texte then writes each label
 * with them.
 */
#include "display/graduation.h"

#include <algorithm>
#include <cmath>

#include "util/decimal_separator.h"
#include "util/si_prefix.h"

QString TGraduation::Texte(double v) const
{
    QString t = QString::number(v / std::pow(1000.0, indice - IndiceSansPrefixe), 'f', decimales);
    if (t.contains(u'.')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
        t.replace(u'.', DecimalSeparator());
    }
    // A small negative value can round to -0.00, which the trimming leaves as -0.
    return t == u"-0" ? QStringLiteral("0") : t;
}

TGraduation Graduation(double a, double b, double pas, const QString& unite, bool avecPrefixe)
{
    TGraduation g;
    const TEchelleSI e = EchelleSI(std::max(std::fabs(a), std::fabs(b)));
    if (avecPrefixe && e.indice > 0 && e.indice < IndicePrefixeMax) g.indice = e.indice;
    const double facteur = std::pow(1000.0, g.indice - IndiceSansPrefixe);
    // Two significant digits of the step: 0.25 gives 1 - (-1) = 2 decimals, 20 gives none.
    g.decimales = std::clamp(1 - int(std::floor(std::log10(pas / facteur))), 0, 12);
    g.unite = LettrePrefixe(g.indice) + unite;
    return g;
}
