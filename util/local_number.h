#pragma once

#include <QString>
#include <optional>

// Numbers the user types or a configuration file holds, in the user's
// locale: the decimal separator is the locale's one and no other.

// The shortest text of v with up to 15 significant digits: "100", "0,5", "1E-5".
QString TexteReelCourt(double v);

// Optional sign, digits with at most one locale separator, optional
// exponent, nothing around it. Nothing for any other text, for
// "0.5" under a comma locale, and for a value beyond the double range.
// This is the only form a number typed, stored or received may take.
std::optional<double> LitReelLocal(QStringView texte);
