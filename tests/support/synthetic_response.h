#pragma once

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

#include "bode/filter_model.h"
#include "bode/frequency_response.h"

// Readings of a model at n frequencies spread evenly in log f from fMin to
// fMax, as the instrument gives them: Ve 1 V, Vs, and the phase in
// (-180°, 180°]. With `bruit`, each output is the model's times
// 1 + bruit·(a + jb), a and b drawn from a normal law with a fixed seed:
// 1 % on the gain and 0.01 rad (0.57°) on the phase for bruit 0.01.
inline TReponseFrequence Synthese(const TModeleFiltre& modele, double fMin, double fMax, int n,
                                  double bruit = 0, unsigned graine = 1, bool avecPhase = true)
{
    std::mt19937 alea(graine);
    std::normal_distribution<double> normale;
    std::vector<double> f, ve, vs, phase;
    for (int i = 0; i < n; ++i) {
        f.push_back(fMin * std::pow(fMax / fMin, i / double(n - 1)));
        const double a = normale(alea), b = normale(alea);
        const std::complex<double> h =
            Transmittance(modele, f.back()) * std::complex<double>(1 + bruit * a, bruit * b);
        ve.push_back(1);
        vs.push_back(std::abs(h));
        if (avecPhase) phase.push_back(std::arg(h) * 180 / std::numbers::pi);
    }
    return ReponseDesMesures(f, ve, vs, phase);
}
