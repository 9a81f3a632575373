#pragma once

#include <QString>

// A number written with the digits it was read or computed with, under an
// SI prefix: the decimal point moves, the digits stay. 0.96 with 2 digits
// gives "960 mV", 2E-5 with 1 digit "20 µs". Where ChaineAvecPrefixe
// rounds to four digits for a label, this writes a sample as its file holds
// it, so a reading on screen is the value saved.
//
// chiffres is the count of significant digits v carries (1 to 17); v is
// finite. The user's decimal separator; "0 " and the unit for zero; beyond
// the prefix table, the general format and the unit.
QString TexteDecimalAvecPrefixe(double v, int chiffres, const QString& unite);

// The same without the prefix: "0,00096", "2E-5" (the general format).
QString TexteDecimal(double v, int chiffres);
