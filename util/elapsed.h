#pragma once

// Elapsed seconds on the local time of day, the clock the transfer time
// limits are measured with. Times are fractions of a day (0 = midnight).

// The current local time of day, to the millisecond.
double HeureDuJour();

// Seconds from debut to now.
double SecondesEcoulees(double debut);

// Seconds from debut to fin, to the millisecond. A fin earlier than debut
// means the wait went past midnight: the result is the true elapsed time,
// never nearly a day.
double SecondesEntre(double debut, double fin);
