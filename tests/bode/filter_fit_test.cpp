#include <array>
#include <cmath>
#include <gtest/gtest.h>

#include "bode/filter_fit.h"
#include "support/synthetic_response.h"

namespace
{

struct CasAjustement {
    const char* nom;
    TModeleFiltre vrai;
    double fMin, fMax;
    bool avecPhase = true;
};

const CasAjustement kCas[] = {
    {"RC low-pass at 1 kHz", {gfPasseBas1, 1, 1000}, 10, 1e5},
    {"RC high-pass with gain 2", {gfPasseHaut1, 2, 1000}, 10, 1e5},
    {"low-pass Q 0.5", {gfPasseBas2, 1, 1000, 0.5}, 10, 1e5},
    {"low-pass Q 2", {gfPasseBas2, 0.5, 2000, 2}, 10, 1e5},
    {"low-pass Q 10", {gfPasseBas2, 1, 1000, 10}, 10, 1e5},
    {"band-pass Q 0.5", {gfPasseBande2, 1, 1000, 0.5}, 10, 1e5},
    {"band-pass Q 2", {gfPasseBande2, 1, 15000, 2}, 100, 1e6},
    {"band-pass Q 10", {gfPasseBande2, 1, 1000, 10}, 100, 1e4},
    {"high-pass Q 2", {gfPasseHaut2, 1, 1000, 2}, 10, 1e5},
    {"band-pass Q 2, gains only", {gfPasseBande2, 1, 1000, 2}, 10, 1e5, false},
};

// K, f0 and, for a second-order model, Q.
std::vector<double> Valeurs(const TModeleFiltre& m)
{
    std::vector<double> v = {m.K, m.f0};
    if (SecondOrdre(m.genre)) v.push_back(m.Q);
    return v;
}

// Each fitted value's error, in standard uncertainties.
std::vector<double> EcartsReduits(const TAjustement& a, const TModeleFiltre& vrai)
{
    const std::vector<double> ajuste = Valeurs(a.modele), juste = Valeurs(vrai);
    const double u[] = {a.uK, a.uF0, a.uQ};
    std::vector<double> z;
    for (std::size_t j = 0; j < juste.size(); ++j) z.push_back((ajuste[j] - juste[j]) / u[j]);
    return z;
}

TAjustement AjusteSynthese(const CasAjustement& c, double bruit, unsigned graine = 1)
{
    return Ajuste(Synthese(c.vrai, c.fMin, c.fMax, 101, bruit, graine, c.avecPhase), c.vrai.genre);
}

} // namespace

// Exact points give the model back. With 1 % on the gain and 0.57° on the
// phase (one seed for every model), each true value lies within two
// standard uncertainties of the fitted one, and the residuals' RMS is the
// noise's: 20·log10(1.01) = 0.086 dB and 0.57°.
TEST(Ajustement, FindsEachModelExactlyAndWithinTwoUncertaintiesOfNoisyPoints)
{
    for (const CasAjustement& c : kCas) {
        SCOPED_TRACE(c.nom);
        const TAjustement exact = AjusteSynthese(c, 0), bruite = AjusteSynthese(c, 0.01);
        ASSERT_TRUE(exact.converge) << exact.raison.toStdString();
        ASSERT_TRUE(bruite.converge) << bruite.raison.toStdString();
        const std::vector<double> juste = Valeurs(c.vrai), trouve = Valeurs(exact.modele);
        for (std::size_t j = 0; j < juste.size(); ++j) EXPECT_NEAR(trouve[j] / juste[j], 1, 1e-7);
        EXPECT_LT(exact.rmsDb, 1e-6);
        EXPECT_EQ(std::isnan(exact.rmsDeg), !c.avecPhase);

        for (double z : EcartsReduits(bruite, c.vrai)) EXPECT_LE(std::abs(z), 2);
        EXPECT_EQ(std::isnan(bruite.uQ), !SecondOrdre(c.vrai.genre));
        EXPECT_LT(bruite.uF0, 0.01 * c.vrai.f0);
        EXPECT_NEAR(bruite.rmsDb, 0.086, 0.02);
        if (c.avecPhase) {
            EXPECT_NEAR(bruite.rmsDeg, 0.573, 0.12);
        }
    }
}

// Two uncertainties are a 95 % interval: over 400 noisy sweeps the true
// values fall within them 95 times in 100, and the errors in uncertainties
// have a mean square of 1. A fit that understated its uncertainties (or a
// variance taken over m instead of m - n) would show here.
TEST(Ajustement, UncertaintiesAreStandardOverManySweeps)
{
    for (const CasAjustement& c : {kCas[0], kCas[7]}) {
        SCOPED_TRACE(c.nom);
        const int n = 400;
        std::array<int, 3> dedans{};
        std::array<double, 3> carres{};
        for (int graine = 1; graine <= n; ++graine) {
            const TAjustement a = AjusteSynthese(c, 0.01, unsigned(graine));
            ASSERT_TRUE(a.converge);
            const std::vector<double> z = EcartsReduits(a, c.vrai);
            for (std::size_t j = 0; j < z.size(); ++j) {
                dedans[j] += std::abs(z[j]) <= 2;
                carres[j] += z[j] * z[j];
            }
        }
        for (std::size_t j = 0; j < Valeurs(c.vrai).size(); ++j) {
            EXPECT_NEAR(dedans[j] / double(n), 0.954, 0.03) << "value " << j;
            EXPECT_NEAR(carres[j] / n, 1, 0.15) << "value " << j;
        }
    }
}

TEST(Ajustement, SaysWhyWhenThePointsCannotTellTheModel)
{
    const TModeleFiltre rc{gfPasseBas1, 1, 1000};
    struct {
        const char* nom;
        TReponseFrequence reponse;
        TGenreFiltre genre;
        const char* raison;
    } const cas[] = {
        {"a single point", Synthese(rc, 1000, 1000, 1), gfPasseBas1,
         "Trop peu de points pour ajuster ce modèle"},
        {"two gains for three values", Synthese(rc, 100, 1000, 2, 0, 1, false), gfPasseBas2,
         "Trop peu de points pour ajuster ce modèle"},
        {"a plateau far below fc", Synthese(rc, 1, 2, 20, 0, 1, false), gfPasseBas1,
         "L'ajustement ne converge pas : la fréquence ajustée sort de la plage mesurée"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const TAjustement a = Ajuste(c.reponse, c.genre);
        EXPECT_FALSE(a.converge);
        EXPECT_EQ(a.raison, QString::fromUtf8(c.raison));
    }
}
