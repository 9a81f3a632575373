#pragma once

#include <QString>
#include <numbers>
#include <optional>

#include "bode/filter_model.h"

class TIniFile;

// The theory model the Bode diagram draws over the points, as the user sets
// it: its kind (none, no curve) and its values, either the frequencies (fc,
// or f0 and Q) or the components of the circuit (R and C, or R, L and C),
// and the gain K. Every value is kept whichever way the model is given, so
// a teacher can go back and forth between the two.
struct TReglageBode {
    std::optional<TGenreFiltre> genre;
    bool composants = false; // R, C (and L) give the model
    double f0 = 1000;        // Hz: fc of a first-order filter
    double Q = std::numbers::sqrt2 / 2;
    double K = 1;
    double R = 1000; // Ω
    double L = 0.1;  // H
    double C = 1e-7; // F

    bool operator==(const TReglageBode&) const = default;
};

// The model the set-up gives; nothing without a kind.
std::optional<TModeleFiltre> ModeleTheorique(const TReglageBode& reglage);

// The set-up's own section of a ".kv" file, "Bode", after the channels':
// programs that know only the channels read past it (the profile rules look
// sections up by name) and keep it when they rewrite the file. Values are
// written as Mini and Maxi are, in the user's decimal separator, and read
// with either separator, so a set-up moved to a computer of another
// language keeps its model. A key missing or unreadable, or a value that is
// not positive, takes the default above; an unknown kind is none.
TReglageBode LitReglageBode(const TIniFile& ini);
void EcritReglageBode(TIniFile& ini, const TReglageBode& reglage);

// The section of the set-up file at chemin, the defaults when it has none
// or cannot be read.
TReglageBode ReglageDuFichier(const QString& chemin);
