#pragma once

// Elapsed seconds on the local time of day. Times are fractions of a day
// (0 = midnight). Waits do not use it: they measure with a monotonic clock,
// which a clock set back or forward does not move.

// The current local time of day, to the millisecond.
double HeureDuJour();
// Where HeureDuJour reads the time: the system's clock, or a stand-in a
// test sets to step the clock (nullptr gives the system's back).
void RegleHorlogeDuJour(double (*horloge)());

// Seconds from debut to now.
double SecondesEcoulees(double debut);

// Seconds from debut to fin, to the millisecond. A fin earlier than debut
// means the wait went past midnight: the result is the true elapsed time,
// never nearly a day.
double SecondesEntre(double debut, double fin);
