#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

#include "bode/cutoff.h"
#include "bode/filter_model.h"
#include "support/synthetic_response.h"

namespace
{

constexpr double kNaN = TCoupures::kAucune;

double Degres(double radians)
{
    return radians * 180 / std::numbers::pi;
}

// x = f/f0 where a second-order low-pass 1/(1 - x² + jx/Q) is at half
// power: (1 - x²)² + x²/Q² = 2, a quadratic in x².
double XPasseBas2(double Q)
{
    const double b = 2 - 1 / (Q * Q);
    return std::sqrt((b + std::sqrt(b * b + 4)) / 2);
}

// The phase of 1/(1 - x² + jx/Q).
double PhasePasseBas2(double x, double Q)
{
    return -Degres(std::atan2(x / Q, 1 - x * x));
}

// Every filter below has its f0 or fc at 1 kHz.
constexpr double kF0 = 1000;

TCoupures Coupure(TFormeReponse forme, double fc, double phase)
{
    TCoupures c;
    c.forme = forme;
    c.fc = fc;
    c.phaseFc = phase;
    return c;
}

TCoupures PasseBas2(double Q)
{
    const double x = XPasseBas2(Q);
    return Coupure(frPasseBas, kF0 * x, PhasePasseBas2(x, Q));
}

// The high-pass is the low-pass with x turned into 1/x, half a turn ahead.
TCoupures PasseHaut2(double Q)
{
    const double x = 1 / XPasseBas2(Q);
    return Coupure(frPasseHaut, kF0 * x, 180 + PhasePasseBas2(x, Q));
}

TCoupures Bande(double x1, double x2, double phase1, double phase2)
{
    TCoupures c;
    c.forme = frPasseBande;
    c.f1 = kF0 * x1;
    c.f2 = kF0 * x2;
    c.bande = c.f2 - c.f1;
    c.f0 = std::sqrt(c.f1 * c.f2);
    c.phaseF1 = phase1;
    c.phaseF2 = phase2;
    return c;
}

// A band-pass 1/(1 + jQ(x - 1/x)) is at half power where Q(x - 1/x) = ±1,
// at ±45°: f1·f2 = f0², f2 - f1 = f0/Q.
TCoupures PasseBande2(double Q)
{
    const double r = std::sqrt(1 / (Q * Q) + 4);
    return Bande((r - 1 / Q) / 2, (r + 1 / Q) / 2, 45, -45);
}

// Where the low-pass is 3 dB below its peak Q/√(1 - 1/4Q²):
// (1 - x²)² + x²/Q² = 2 (1 - 1/4Q²)/Q², a quadratic in x² again.
TCoupures Resonance(double Q)
{
    const double b = 2 - 1 / (Q * Q), c = 1 - 2 * (1 - 1 / (4 * Q * Q)) / (Q * Q);
    const double x1 = std::sqrt((b - std::sqrt(b * b - 4 * c)) / 2);
    const double x2 = std::sqrt((b + std::sqrt(b * b - 4 * c)) / 2);
    return Bande(x1, x2, PhasePasseBas2(x1, Q), PhasePasseBas2(x2, Q));
}

struct CasCoupure {
    const char* nom;
    TModeleFiltre modele;
    double decades;                     // the points span kF0 / 10^decades to kF0 · 10^decades
    std::optional<TFormeReponse> forme; // empty: read from the shape
    TCoupures attendu;
};

// Frequencies within 0.05 % and phases within 0.05° of the closed forms:
// what reading linearly in log f between 256 points costs.
void AttendProche(const TCoupures& lu, const TCoupures& attendu)
{
    const auto frequence = [](double a, double b) {
        if (std::isnan(b)) return std::isnan(a);
        return std::abs(a / b - 1) < 5e-4;
    };
    const auto phase = [](double a, double b) {
        return std::isnan(b) ? std::isnan(a) : std::abs(a - b) < 0.05;
    };
    EXPECT_EQ(lu.forme, attendu.forme);
    EXPECT_PRED2(frequence, lu.fc, attendu.fc);
    EXPECT_PRED2(frequence, lu.f1, attendu.f1);
    EXPECT_PRED2(frequence, lu.f2, attendu.f2);
    EXPECT_PRED2(frequence, lu.bande, attendu.bande);
    EXPECT_PRED2(frequence, lu.f0, attendu.f0);
    EXPECT_PRED2(phase, lu.phaseFc, attendu.phaseFc);
    EXPECT_PRED2(phase, lu.phaseF1, attendu.phaseF1);
    EXPECT_PRED2(phase, lu.phaseF2, attendu.phaseF2);
}

} // namespace

TEST(Coupures, MatchTheClosedFormsOfEachFilter)
{
    const CasCoupure cas[] = {
        {"RC low-pass", {gfPasseBas1, 1, kF0}, 2, {}, Coupure(frPasseBas, kF0, -45)},
        {"RC, kind given", {gfPasseBas1, 1, kF0}, 2, frPasseBas, Coupure(frPasseBas, kF0, -45)},
        {"RC high-pass, gain 2", {gfPasseHaut1, 2, kF0}, 2, {}, Coupure(frPasseHaut, kF0, 45)},
        {"low-pass Q 0.5", {gfPasseBas2, 1, kF0, 0.5}, 2, {}, PasseBas2(0.5)},
        {"low-pass Q 2", {gfPasseBas2, 1, kF0, 2}, 2, frPasseBas, PasseBas2(2)},
        {"low-pass Q 10", {gfPasseBas2, 1, kF0, 10}, 2, frPasseBas, PasseBas2(10)},
        // Without a model, a resonance 20 dB above the plateau reads as a band.
        {"low-pass Q 10, kind read", {gfPasseBas2, 1, kF0, 10}, 0.1, {}, Resonance(10)},
        {"high-pass Q 2", {gfPasseHaut2, 1, kF0, 2}, 2, frPasseHaut, PasseHaut2(2)},
        {"band-pass Q 0.5", {gfPasseBande2, 1, kF0, 0.5}, 2, {}, PasseBande2(0.5)},
        {"band-pass Q 2, gain 3", {gfPasseBande2, 3, kF0, 2}, 0.4, {}, PasseBande2(2)},
        {"band-pass Q 10", {gfPasseBande2, 1, kF0, 10}, 0.07, {}, PasseBande2(10)},
    };
    for (const CasCoupure& c : cas) {
        SCOPED_TRACE(c.nom);
        const double etendue = std::pow(10, c.decades);
        const TReponseFrequence r = Synthese(c.modele, kF0 / etendue, kF0 * etendue, 256);
        AttendProche(Coupures(r, c.forme), c.attendu);
    }
}

namespace
{

// Points given by their gains, in dB, at 100 Hz, 1 kHz, 10 kHz...
TReponseFrequence Gains(std::initializer_list<double> gains)
{
    TReponseFrequence r;
    double f = 100;
    for (double g : gains) {
        r.points.push_back({f, g, kNaN});
        f *= 10;
    }
    return r;
}

struct CasLimite {
    const char* nom;
    TReponseFrequence reponse;
    std::optional<TFormeReponse> forme;
    double fc, f1, f2;
};

} // namespace

TEST(Coupures, AtTheEndsOfTheRangeOrNone)
{
    const double c = kNiveauCoupureDb;
    const CasLimite cas[] = {
        {"low-pass cut at the last point", Gains({0, -1, c}), {}, 10000, kNaN, kNaN},
        {"high-pass cut at the first point", Gains({c, -1, 0}), {}, 100, kNaN, kNaN},
        {"low-pass that stays above", Gains({0, -1, -2.9}), {}, kNaN, kNaN, kNaN},
        {"high-pass given, falling gains", Gains({0, -1, -6}), frPasseHaut, kNaN, kNaN, kNaN},
        {"band cut above only", Gains({0, -1, -6}), frPasseBande, kNaN, kNaN,
         1000 * std::pow(10, (c + 1) / -5)},
        {"a single point", Gains({0}), {}, kNaN, kNaN, kNaN},
        {"no point", Gains({}), {}, kNaN, kNaN, kNaN},
    };
    for (const CasLimite& k : cas) {
        SCOPED_TRACE(k.nom);
        const TCoupures lu = Coupures(k.reponse, k.forme);
        const auto pareil = [](double a, double b) {
            return std::isnan(b) ? std::isnan(a) : std::abs(a / b - 1) < 1e-12;
        };
        EXPECT_PRED2(pareil, lu.fc, k.fc);
        EXPECT_PRED2(pareil, lu.f1, k.f1);
        EXPECT_PRED2(pareil, lu.f2, k.f2);
        EXPECT_TRUE(std::isnan(lu.f0) && std::isnan(lu.bande));
        EXPECT_EQ(lu.Trouvee(), !std::isnan(k.fc) || !std::isnan(k.f2));
    }
}

// The readings wrap from 179° to -179° between the two points around the
// cut-off: the phase there lies between them, at 180°, not near 0°.
TEST(Coupures, PhaseIsReadUnwrapped)
{
    const std::vector<double> f = {100, 1000, 10000}, ve = {1, 1, 1}, vs = {1, 0.8, 0.5},
                              phase = {170, 179, -179};
    const TCoupures c = Coupures(ReponseDesMesures(f, ve, vs, phase));
    ASSERT_EQ(c.forme, frPasseBas);
    EXPECT_GT(c.fc, 1000);
    EXPECT_LT(c.fc, 10000);
    EXPECT_GT(c.phaseFc, 179);
    EXPECT_LT(c.phaseFc, 181);
}
