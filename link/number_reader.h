#pragma once

#include <QString>

// Removes every blank and turns a trailing SI prefix letter into its
// exponent: 1.5k -> 1.5E+3, 470n -> 470E-9, 10E -> 10E+18. Only the fourteen
// letters y z a f p n µ m k M G T P E are read back; Z, Y and the Greek mu
// are not.
void RemplacePrefixe(QString& texte);

// A number written with either decimal separator and an optional SI prefix
// letter; NaN when the text is not a number. Only the first "other"
// separator is taken for the user's one, so 1.000,5 is not a number.
double LitReel(QString texte);

// The number of a measurement reply: NaN for the instrument's "--", an
// empty reply or a reply that does not read; the first unit among Hz, V, °
// and s ends the number.
double ValeurDeReponse(const QString& reponse);
