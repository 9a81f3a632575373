#pragma once

#include <cstddef>
#include <span>
#include <vector>

// One point of a frequency response: the frequency in Hz, the gain
// 20·log10(Vs/Ve) in dB and the phase of the output against the input in
// degrees, negative when the output lags (NaN when the point has none).
struct TPointReponse {
    double f;
    double gain;
    double phase;
};

// The frequency response of recorded readings: the points sorted by
// frequency (equal frequencies in recording order), the phases unwrapped as
// the saved files have them, and the count of readings left out because
// they give no gain: no frequency, Ve zero or missing, Vs zero or missing.
struct TReponseFrequence {
    std::vector<TPointReponse> points;
    int ecartes = 0;
};

// The point of highest gain (the first of equals); r must have points.
std::size_t IndiceDuGainMaximal(const TReponseFrequence& r);

// The response of readings given point by point, as long as f, ve and vs
// all have one; a point beyond the end of `phase` (empty when no phase was
// measured) has none.
TReponseFrequence ReponseDesMesures(std::span<const double> f, std::span<const double> ve,
                                    std::span<const double> vs, std::span<const double> phase);
