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
struct LecturesSynthese {
    std::vector<double> f, ve, vs, phase;
};

inline LecturesSynthese Lectures(const TModeleFiltre& modele, double fMin, double fMax, int n,
                                 double bruit = 0, unsigned graine = 1, bool avecPhase = true)
{
    std::mt19937 alea(graine);
    std::normal_distribution<double> normale;
    LecturesSynthese l;
    for (int i = 0; i < n; ++i) {
        l.f.push_back(fMin * std::pow(fMax / fMin, i / double(n - 1)));
        const double a = normale(alea), b = normale(alea);
        const std::complex<double> h =
            Transmittance(modele, l.f.back()) * std::complex<double>(1 + bruit * a, bruit * b);
        l.ve.push_back(1);
        l.vs.push_back(std::abs(h));
        if (avecPhase) l.phase.push_back(std::arg(h) * 180 / std::numbers::pi);
    }
    return l;
}

inline TReponseFrequence Synthese(const TModeleFiltre& modele, double fMin, double fMax, int n,
                                  double bruit = 0, unsigned graine = 1, bool avecPhase = true)
{
    const LecturesSynthese l = Lectures(modele, fMin, fMax, n, bruit, graine, avecPhase);
    return ReponseDesMesures(l.f, l.ve, l.vs, l.phase);
}
