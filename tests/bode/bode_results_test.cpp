/*
 * Checks the list of named values made from the cut-offs and, when one is passed, from a fit.
 * Comparing the whole sequence of names makes both the presence and the place of an entry count:
 * cut-offs first, then the fit, each fitted value followed by its uncertainty. Values and units
 * are then sampled by index.
 */
#include <gtest/gtest.h>

#include "bode/bode_results.h"

namespace
{

std::vector<std::string> Noms(const std::vector<TResultatBode>& resultats)
{
    std::vector<std::string> noms;
    for (const TResultatBode& r : resultats) noms.push_back(r.nom);
    return noms;
}

// The model is given as gain 1.5, frequency 1000 and Q 2. A first-order kind has no Q, so its
// uncertainty is kAucune, and rmsDeg keeps its default without a phase.
TAjustement Ajustement(TGenreFiltre genre, bool avecPhase)
{
    TAjustement a;
    a.converge = true;
    a.modele = {genre, 1.5, 1000, 2};
    a.uK = a.uF0 = 0.1;
    a.uQ = SecondOrdre(genre) ? 0.1 : TAjustement::kAucune;
    a.rmsDb = 0.1;
    if (avecPhase) a.rmsDeg = 0.5;
    return a;
}

} // namespace

TEST(ResultatsBode, NamedAndOrderedForTheCommandLine)
{
    TCoupures bas;
    bas.fc = 1000;
    bas.phaseFc = -45;
    TCoupures bande;
    bande.forme = frPasseBande;
    bande.f1 = 500;
    bande.f2 = 2000;
    bande.bande = 1500;
    bande.f0 = 1000;
    bande.phaseF1 = 45;
    bande.phaseF2 = -45;
    TCoupures moitie = bande; // cut above only
    moitie.f1 = moitie.bande = moitie.f0 = moitie.phaseF1 = TCoupures::kAucune;
    // A fit left at its defaults must add no entry.
    const TAjustement echec;
    const TAjustement premier = Ajustement(gfPasseBas1, true);
    const TAjustement second = Ajustement(gfPasseBande2, false);

    using V = std::vector<std::string>;
    EXPECT_EQ(Noms(ResultatsBode(bas)), (V{"fc", "phase_fc"}));
    EXPECT_EQ(Noms(ResultatsBode(bas, &echec)), (V{"fc", "phase_fc"}));
    EXPECT_EQ(Noms(ResultatsBode(bas, &premier)),
              (V{"fc", "phase_fc", "fit_fc", "fit_fc_u", "fit_K", "fit_K_u", "fit_rms_dB",
                 "fit_rms_deg"}));
    EXPECT_EQ(Noms(ResultatsBode(bande, &second)),
              (V{"f1", "f2", "bandwidth", "f0", "phase_f1", "phase_f2", "fit_f0", "fit_f0_u",
                 "fit_Q", "fit_Q_u", "fit_K", "fit_K_u", "fit_rms_dB"}));
    EXPECT_EQ(Noms(ResultatsBode(moitie)), (V{"f2", "phase_f2"}));
    EXPECT_TRUE(ResultatsBode(TCoupures{}).empty());

    // Six cut-off entries take indices 0 to 5, so fit_f0 is 6, its uncertainty 7 and fit_Q 8.
    const std::vector<TResultatBode> r = ResultatsBode(bande, &second);
    EXPECT_EQ(r[6].valeur, 1000); // fit_f0
    EXPECT_EQ(r[6].unite, "Hz");
    EXPECT_EQ(r[8].valeur, 2); // fit_Q
    EXPECT_EQ(r[4].unite, "°");
}
