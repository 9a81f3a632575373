#pragma once

#include <QStringView>
#include <complex>
#include <numbers>
#include <optional>

#include "bode/cutoff.h"

// The theory models a measured response is compared with.
enum TGenreFiltre : quint8 {
    gfPasseBas1,   // K / (1 + jx), x = f/fc
    gfPasseHaut1,  // K jx / (1 + jx)
    gfPasseBas2,   // K / (1 - x² + jx/Q), x = f/f0
    gfPasseBande2, // K (jx/Q) / (1 - x² + jx/Q)
    gfPasseHaut2   // K (jx)² / (1 - x² + jx/Q)
};

// A model with its values. K is the gain of the pass band (at f0 for the
// band-pass), as a ratio; f0 is fc for a first-order filter.
struct TModeleFiltre {
    TGenreFiltre genre = gfPasseBas1;
    double K = 1;
    double f0 = 1000;
    double Q = std::numbers::sqrt2 / 2; // second order only
};

bool SecondOrdre(TGenreFiltre genre);
TFormeReponse FormeDuGenre(TGenreFiltre genre);

// The complex ratio output/input of the model at frequency f, in Hz.
std::complex<double> Transmittance(const TModeleFiltre& modele, double f);

// A first-order RC filter: fc = 1/(2πRC).
TModeleFiltre ModeleRC(TGenreFiltre genre, double R, double C, double K);
// A series RLC, the output across C (low-pass), R (band-pass) or L
// (high-pass): f0 = 1/(2π√(LC)), Q = √(L/C)/R.
TModeleFiltre ModeleRLC(TGenreFiltre genre, double R, double L, double C, double K);

// The models' names on the command line: lowpass1, highpass1, lowpass2,
// bandpass2, highpass2.
QStringView NomDuGenre(TGenreFiltre genre);
std::optional<TGenreFiltre> GenreNomme(QStringView nom);
