#pragma once

#include <QString>

// The labels of a linear axis share a prefix, chosen from the larger end,
// and as many decimals as the step between two of them needs, in the
// user's decimal separator.
struct TGraduation {
    int indice = 9; // of the SI prefix table: none
    int decimales = 0;
    QString unite; // prefix and unit: "ms"

    QString Texte(double v) const;
};

// The labels from a to b by pas, in unite; without a prefix when the unit
// takes none (dB, degrees).
TGraduation Graduation(double a, double b, double pas, const QString& unite,
                       bool avecPrefixe = true);
