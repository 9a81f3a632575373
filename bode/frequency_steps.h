#pragma once

#include <QString>

// The 1-2-5 grid of the frequency dialog: position p stands for
// 10^(p div 3) times 1, 2 or 5.
double FrequencePosition(int p);

// The nearest grid position of a frequency, 3·log10(f) rounded halves to
// even; a frequency without logarithm (zero, negative, NaN) gives 0.
int PositionFrequence(double f);

// "999 Hz", "2 kHz", "1000 kHz", "5 MHz": the frequency in the largest of
// Hz, kHz and MHz it reaches, rounded to a whole number halves to even.
QString TexteFrequence(double f);
