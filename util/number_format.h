#pragma once

#include <QString>

// The one way this program writes a number: every file, clipboard and screen
// text goes through here, with the user's decimal separator.
//
// FormatGeneral: p significant digits (2 to 18; values outside are brought to
// the nearest end), a following digit of 5 or more rounding up on the exact
// binary value of v; at least w exponent digits (0 to 4, any other w counts
// as 0). Fixed notation while the rounded value is 0.d1..dk x 10^n with
// -3 <= n <= p, scientific otherwise ("1.23457E06", "1E-05"); "NAN", "INF",
// "-INF" for the values that are not numbers. The long double form writes a
// value computed in extended precision without passing it through a double,
// whose rounding could move the last digit.
//
// A writer gives the separator of the form it writes (a point for programs,
// the user's for spreadsheets and the clipboard); without one, the text is
// the user interface's, with the user's separator.
QString FormatGeneral(double v, int p, int w, QChar separateur);
QString FormatGeneral(long double v, int p, int w, QChar separateur);
QString FormatGeneral(double v, int p, int w);
QString FormatGeneral(long double v, int p, int w);
// The same with a decimal point whatever the user's locale: numbers sent to
// instruments, which read none.
QString FormatGeneralPoint(double v, int p, int w);
// The same text appended to texte: what a writer of many values uses, so
// that no string is made for each of them.
void AjouteFormatGeneral(QString& texte, double v, int p, int w, QChar separateur);
void AjouteFormatGeneral(QString& texte, long double v, int p, int w, QChar separateur);

// Six significant digits, two exponent digits.
QString ChaineReel(double v, QChar separateur);
QString ChaineReel(double v);

// v scaled to an SI prefix, four significant digits, a blank, the prefix
// letter and the unit: "1.5 kHz", "-2.5 ms". NaN gives " "; zero and every
// magnitude off the prefix table give "0 " and the unit.
QString ChaineAvecPrefixe(const QString& unite, double v);

// The scaling both prefixed texts share: |v| brought between 0.999 and 999
// by steps of 1000, written with p digits and w exponent digits, "-" when v
// is negative, a blank, the prefix letter and the unit; "0 " and the unit
// off the prefix table. v must not be NaN.
QString TexteAvecPrefixe(double v, int p, int w, const QString& unite);
