#include "util/si_prefix.h"

QString LettrePrefixe(int indice)
{
    if (indice < 0 || indice > IndicePrefixeMax) return {};
    const char16_t lettre = PrefixesSI[indice].lettre;
    return lettre == u'\0' ? QString() : QString(QChar(lettre));
}

TEchelleSI EchelleSI(double magnitude)
{
    // The thresholds are 999 and 0.999, not 1000 and 1, and 0.999 is compared
    // in extended precision, where it lies above the double nearest to it:
    // 999 goes down to that double and comes back up, 999.5 stays 0.9995 k.
    // Every step is stored as a double, so the digits shown are those of the
    // double actually kept.
    TEchelleSI e{magnitude, IndiceSansPrefixe};
    while (e.mantisse >= 999 && e.indice < IndicePrefixeMax) {
        e.mantisse /= 1000;
        ++e.indice;
    }
    while (static_cast<long double>(e.mantisse) < 0.999L && e.indice > 0) {
        e.mantisse *= 1000;
        --e.indice;
    }
    return e;
}
