#pragma once

#include <QString>
#include <limits>
#include <optional>

#include "bode/frequency_response.h"

// The kind of response the cut-offs are read for.
enum TFormeReponse : quint8 { frPasseBas, frPasseHaut, frPasseBande };

// The cut-off frequencies of a response, in Hz, and the phase there, in
// degrees; NaN for what the kind does not have or the range does not reach.
struct TCoupures {
    static constexpr double kAucune = std::numeric_limits<double>::quiet_NaN();

    TFormeReponse forme = frPasseBas;
    double gainReference = kAucune; // dB
    double fc = kAucune;            // a low- or high-pass
    double phaseFc = kAucune;
    double f1 = kAucune; // a band-pass
    double f2 = kAucune;
    double bande = kAucune; // f2 - f1
    double f0 = kAucune;    // sqrt(f1 f2)
    double phaseF1 = kAucune;
    double phaseF2 = kAucune;

    // A cut-off lies in the measured range.
    bool Trouvee() const;
};

// Shown, and told by the command line, when Trouvee() is false.
inline const QString kPasDeCoupure = QStringLiteral("Pas de coupure dans la plage mesurée");

// The level of a cut-off: half the power of the reference, 20·log10(1/√2),
// about -3.01 dB, where the closed forms put fc (1/(2πRC) for an RC).
inline constexpr double kNiveauCoupureDb = -3.0102999566398120;

// The cut-offs at kNiveauCoupureDb below the reference gain, each
// interpolated in log f between the two points around it.
//
// A low-pass is referred to its low-frequency plateau (the gain of the
// first point) and cut where the gain, going up, first falls below; a
// high-pass likewise from the last point going down; a band-pass to its
// maximum, cut on either side. Without `forme` (no model chosen), the ends
// decide: a first point within 3 dB of the maximum and a last one below
// makes a low-pass, the reverse a high-pass, both below a band-pass; both
// within (a flat response, a single point) reads as a low- or high-pass by
// the higher end, which then finds no cut-off.
TCoupures Coupures(const TReponseFrequence& reponse, std::optional<TFormeReponse> forme = {});
