/*
 * Follows measurements from raw columns or a recorded graph to a frequency response, then on to a
 * fitted model and its cut-off. The first tests feed small hand-made tables and check which points
 * are kept, their order and their phases. The last one runs the measurement cycle against a
 * simulated instrument, so channel choice, response, fit and cut-off reading are checked together
 * on known component values.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

#include "bode/config_file.h"
#include "bode/cutoff.h"
#include "bode/filter_fit.h"
#include "bode/graph.h"
#include "bode/measurement_cycle.h"
#include "bode/response_channels.h"
#include "bode/silent_measure_view.h"
#include "platform/ini_file.h"
#include "support/sim_link.h"

namespace
{

std::vector<double> Frequences(const TReponseFrequence& r)
{
    std::vector<double> f;
    for (const TPointReponse& p : r.points) f.push_back(p.f);
    return f;
}

std::vector<double> Phases(const TReponseFrequence& r)
{
    std::vector<double> phases;
    for (const TPointReponse& p : r.points) phases.push_back(p.phase);
    return phases;
}

// The channels of the shipped set-up: Ve and Vs on inputs 1 and 2, the
// output's phase.
Tgraphe GrapheLivre()
{
    Tgraphe g;
    LitVoiesConfig(TIniFile(KOVALT_SOURCE "/app/kovalt.KV"), g);
    return g;
}

} // namespace

TEST(ReponseFrequence, LeavesOutPointsWithoutAGainAndCountsThem)
{
    const double nan = std::nan("");
    // Only 300 Hz has all it needs. 100 Hz has a zero Ve, 200 Hz no Ve and 400 Hz no Vs; the last
    // two have a NaN and a zero frequency, which makes five left out.
    const std::vector<double> f = {300, 100, 200, 400, nan, 0}, ve = {1, 0, nan, 1, 1, 1},
                              vs = {0.5, 1, 1, nan, 1, 1};
    const TReponseFrequence r = ReponseDesMesures(f, ve, vs, {});
    EXPECT_EQ(Frequences(r), std::vector<double>{300});
    EXPECT_EQ(r.ecartes, 5);
    EXPECT_DOUBLE_EQ(r.points[0].gain, 20 * std::log10(0.5));
    EXPECT_TRUE(std::isnan(r.points[0].phase));
}

TEST(ReponseFrequence, SortsByFrequencyThenUnwrapsThePhases)
{
    const std::vector<double> f = {10000, 100, 1000, 500}, un = {1, 1, 1, 1},
                              phase = {-170, -10, 175, std::nan("")};
    const TReponseFrequence r = ReponseDesMesures(f, un, un, phase);
    EXPECT_EQ(Frequences(r), (std::vector<double>{100, 500, 1000, 10000}));
    const std::vector<double> p = Phases(r);
    EXPECT_EQ(p[0], -10);
    EXPECT_TRUE(std::isnan(p[1])); // stepped over: 175 is unwrapped against -10
    // 175 is 185° above -10, more than half a turn, so a full turn comes off: 175 - 360 = -185.
    // The next reading, -170, is only 15° from that and stays.
    EXPECT_EQ(p[2], -185);
    EXPECT_EQ(p[3], -170);
}

TEST(ReponseFrequence, OfTheGraphTakesTheShippedChannelsAndLeavesTheGraphAlone)
{
    Tgraphe g = GrapheLivre();
    const TChoixVoies choix = ChoixVoiesParDefaut(g);
    EXPECT_EQ(choix.ve, 1);
    EXPECT_EQ(choix.vs, 2);
    EXPECT_EQ(choix.phase, 3);

    // Each row holds frequency, Ve, Vs and phase, in the order of the channels, and the rows are
    // deliberately out of frequency order.
    const double points[][4] = {{1000, 2, 1, -60}, {100, 2, 2, -5}, {500, 0, 1, -40}};
    for (const auto& p : points) {
        for (std::size_t j = 0; j < 4; ++j) g.voie[j].valeurCourante = p[j];
        ASSERT_TRUE(g.EnregistrePointCourant());
    }
    const TReponseFrequence r = ReponseDuGraphe(g, choix);
    EXPECT_EQ(Frequences(r), (std::vector<double>{100, 1000}));
    EXPECT_EQ(Phases(r), (std::vector<double>{-5, -60}));
    EXPECT_EQ(r.ecartes, 1); // Ve zero at 500 Hz
    // Sorting must not reach the recorded data: the first point stored is still the 1000 Hz one.
    EXPECT_EQ(g.voie[0].valeur[0], 1000);

    g.voie[3].Active = false;
    EXPECT_EQ(ChoixVoiesParDefaut(g).phase, -1);
    // A missing phase channel costs only the phases; the points and their gains remain. Without
    // Vs, below, no gain can be formed and all three points count as left out.
    EXPECT_TRUE(std::isnan(ReponseDuGraphe(g, ChoixVoiesParDefaut(g)).points[0].phase));
    g.voie[2].Active = false;
    const TChoixVoies sansVs = ChoixVoiesParDefaut(g);
    EXPECT_EQ(sansVs.vs, -1);
    const TReponseFrequence vide = ReponseDuGraphe(g, sansVs);
    EXPECT_TRUE(vide.points.empty());
    EXPECT_EQ(vide.ecartes, 3);
}

// The simulated RC low-pass (1 kΩ, 100 nF) read with the shipped set-up:
// the phase is the output's against the input, negative, so the model fits
// with fc = 1/(2πRC) and a phase of -45° there.
TEST(ReponseFrequence, OfTheSimulatedRcFitsItsComponents)
{
    SimLink ligne(sim::Model::MTX2);
    ligne.Ouvre();
    ligne.etat.OscilloNonBranche = false;
    ligne.instrument.SetSweep(sim::Sweep{{100, 200, 500, 1000, 2000, 5000, 10000}, 0});
    Tgraphe g = GrapheLivre();
    VueMesureMuette vue;
    TCycleMesure cycle(ligne.canal, ligne.etat, g, vue);
    // One call per frequency of the sweep above, so the two counts have to change together.
    for (int i = 0; i < 7; ++i) cycle.MesureEtEnregistre();
    ASSERT_EQ(g.NbrePoints, 7);

    const TReponseFrequence r = ReponseDuGraphe(g, ChoixVoiesParDefaut(g));
    const TAjustement a = Ajuste(r, gfPasseBas1);
    ASSERT_TRUE(a.converge) << a.raison.toStdString();
    // About 1591.5 Hz, so the tolerance below allows roughly 3.2 Hz.
    const double fc = 1 / (2 * std::numbers::pi * 1e3 * 100e-9);
    EXPECT_NEAR(a.modele.f0, fc, 2e-3 * fc);
    EXPECT_NEAR(a.modele.K, 1, 2e-3);
    EXPECT_LT(a.rmsDeg, 0.1);
    const TCoupures c = Coupures(r);
    EXPECT_EQ(c.forme, frPasseBas);
    // The true phase runs from about -32° at 1 kHz to -51.5° at 2 kHz; a straight line in log f
    // between them gives a little under 44° of lag at the cut-off, hence the loose bound.
    EXPECT_LT(c.phaseFc, -40); // 1-2-5 steps: read between 1 and 2 kHz
}
