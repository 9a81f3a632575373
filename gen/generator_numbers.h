#pragma once

#include <QByteArray>
#include <optional>

#include "gen/generator_family.h"

// Numbers as the generators write and read them: a decimal point whatever
// the user's locale, and the family's own shapes.

// The frequency as the family's command carries it: hertz with ten
// significant digits ("1258.925412"), or microhertz on fourteen digits
// ("00001258925412"). hz must lie between 0 and the family's maximum.
QByteArray TexteFrequence(const TFamilleGen& famille, double hz);
// Volts with six significant digits ("1.5").
QByteArray TexteVolts(double volts);

// The frequency of the family's read-back reply, in hertz; nothing when
// the reply does not hold one.
std::optional<double> FrequenceLue(const TFamilleGen& famille, const QByteArray& reponse);

// The peak-to-peak volts of the amplitude's read-back reply (the "AMP"
// field of a list); nothing when the reply does not hold them.
std::optional<double> AmplitudeLue(const TFamilleGen& famille, const QByteArray& reponse);

// Whether the waveform's read-back says sine ("SIN", the "WVTP" field
// "SINE" of a list); nothing when the reply holds no waveform.
std::optional<bool> FormeSinus(const TFamilleGen& famille, const QByteArray& reponse);

// Whether the output's read-back says on ("1", "ON", "C1:OUTP ON,LOAD,HZ")
// or off ("0", "OFF"); nothing when it says neither.
std::optional<bool> SortieLue(const QByteArray& reponse);

// The number that opens an error-queue reply ("+0,\"No error\"" gives 0,
// "-222,\"Data out of range\"" gives -222); nothing when it does not read.
std::optional<int> NumeroErreur(const QByteArray& reponse);
