#pragma once

#include <QString>
#include <optional>

// Numbers the user types or a configuration file holds, in the user's
// locale: the decimal separator is the locale's one and no other.

// The shortest text of v with up to 15 significant digits: "100", "0,5", "1E-5".
QString TexteReelCourt(double v);

// Optional sign, integer digits, optionally the locale separator and
// fraction digits, optional exponent, nothing around it. Nothing for any
// other text (".5", "0.5" under a comma locale) and for a value beyond the
// double range; a value too small for a double reads as zero.
// This is the only form a number typed, stored or received may take; it
// reads the same whatever the process locale.
std::optional<double> LitReelLocal(QStringView texte);

// The same shape with a decimal point, whatever the user's locale: numbers
// as instruments write them ("+1.0000E+03", "0001000.000000").
std::optional<double> LitReelPoint(QStringView texte);

// A number as a file holds it: its value and how it was written.
struct TDecimalLu {
    double valeur;
    int chiffres; // significant digits written, at least 1: 3 for "0,960", 1 for "0"
    int derniere; // decimal exponent of the last digit written: -3 for "0,960", 3 for "2E3"
};

// The same shape as LitReelLocal with the given separator, whatever the
// user's: a file keeps the separator of whoever wrote it.
std::optional<TDecimalLu> LitDecimal(QStringView texte, QChar separateur);
