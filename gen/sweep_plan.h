#pragma once

#include <QString>
#include <vector>

// What a sweep goes through: from "de" to "a" hertz, parDecade points per
// decade on a logarithmic scale, f_k = de x 10^(k / parDecade), the last
// point exactly "a" (it replaces the last step when that falls within half
// a step of it); downwards when "a" is below "de". The amplitude is set
// once, in peak-to-peak volts; each point waits at least stabilisationMs,
// and at least ten periods, after its frequency is set.
struct TPlanBalayage {
    double de = 100;
    double a = 10000;
    int parDecade = 10;
    double amplitude = 1;
    int stabilisationMs = 200;

    // Empty when the plan is not one (see Refus).
    std::vector<double> Frequences() const;
    // Why the plan cannot run beside dejaEnregistres recorded points (the
    // table holds 256), in French; empty when it can.
    QString Refus(int dejaEnregistres) const;
};

// How long a point waits after its frequency was set: the settling time,
// or ten periods when they are longer.
int AttenteMs(const TPlanBalayage& plan, double hz);

// The points the "Multimètre"'s table holds (bode asserts it keeps as many).
inline constexpr int kPointsTableau = 256;
