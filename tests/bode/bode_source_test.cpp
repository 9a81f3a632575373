/*
 * Checks how a table or the live graph becomes a frequency response. A table is first accepted or
 * refused, then its columns are offered as channels, a default choice of Ve, Vs and phase is made,
 * and the response is computed from that choice. A source made from a graph goes through the same
 * calls, but reads the graph again at each one.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "bode/bode_source.h"
#include "bode/config_file.h"
#include "bode/graph.h"
#include "platform/ini_file.h"
#include "support/read_table.h"

namespace
{

// A table that is refused fails the calling test and shows the reason given by DeLaTable.
TSourceBode Source(const QString& nom, const QByteArray& octets)
{
    QString erreur;
    std::optional<TSourceBode> s =
        TSourceBode::DeLaTable(TableDesOctets(nom, octets), nom, &erreur);
    EXPECT_TRUE(s) << erreur.toStdString();
    return std::move(s).value_or(TSourceBode(Tgraphe()));
}

std::vector<double> Frequences(const TReponseFrequence& r)
{
    std::vector<double> f;
    for (const TPointReponse& p : r.points) f.push_back(p.f);
    return f;
}

} // namespace

// Which files the diagram opens: the "Multimètre"'s tables and the sweeps.
TEST(TableBode, TheMultimeterTablesAndTheSweeps)
{
    struct Cas {
        const char* nom;
        QByteArray octets;
        bool bode;
    };
    const Cas cas[] = {
        {"m.txt", "HP54600\nf\tVe\nHz\tV\nfréquence\tefficace\n100\t1\n", true},
        {"o.txt", "Kovalt MTX3354\nt\tCH1\ns\tV\ntemps\ttension\n0\t1\n", false},
        {"b.csv", "f_gen,f,Ve,Vs\n100,99.8,1,0.5\n", true},
        {"a.csv", "t,V1,V2\n0,1,2\n", false},
        {"m.rw3",
         "ORBITANE TRACELIA WINDOWS 1.0\n£1 NOM VAR\nf\n£1 TRIGO\n1\n&1 VALEUR VAR\n100 \n", true},
        {"o.rw3", "ORBITANE TRACELIA WINDOWS 1.0\n£1 NOM VAR\nt\n&1 VALEUR VAR\n0 \n", false},
    };
    for (const Cas& c : cas) EXPECT_EQ(TableBode(TableDesOctets(c.nom, c.octets)), c.bode) << c.nom;
}

// One rule for the columns: the shipped set-up's names, else the units.
TEST(SourceBode, ChoosesTheColumnsByTheShippedNamesOrTheUnits)
{
    struct Cas {
        const char* nom;
        QByteArray octets;
        int ve, vs, phase;
    };
    // The expected numbers are column indices from 0, frequency columns included, and -1 means not
    // found. E and S in the third case match no shipped name and a sweep's header has no units, so
    // nothing is chosen. In the fourth the units decide: the first V column is Ve, the second Vs.
    // In the last the names Ve and Vs win over the order of the V columns, while the phase, named
    // x, is found by its °.
    const Cas cas[] = {
        {"b.csv", "f_gen,f,Ve,Vs,φ\n100,99.8,1,0.5,-60\n", 2, 3, 4},
        {"b.csv", "f_gen,f,Vs,Ve,…\n100,99.8,1,0.5,-60\n", 3, 2, 4},
        {"b.csv", "f_gen,f,E,S,phase\n100,99.8,1,0.5,-60\n", -1, -1, -1},
        {"m.txt", "HP54600\nf\tE\tφ\tS\nHz\tV\t°\tV\nf\te\tp\ts\n100\t1\t-60\t0.5\n", 1, 3, 2},
        {"m.txt", "HP54600\nf\tVs\tx\tVe\nHz\tV\t°\tV\nf\te\tp\ts\n100\t1\t-60\t0.5\n", 3, 1, 2},
    };
    for (const Cas& c : cas) {
        const TChoixVoies choix = Source(c.nom, c.octets).ChoixParDefaut();
        EXPECT_EQ(choix.ve, c.ve) << c.octets.toStdString();
        EXPECT_EQ(choix.vs, c.vs) << c.octets.toStdString();
        EXPECT_EQ(choix.phase, c.phase) << c.octets.toStdString();
    }
}

// A sweep's frequency is the measured one, as the window plots it; a row
// the instrument gave none takes the generator's. A row without Ve is left
// out and counted.
TEST(SourceBode, ASweepReadsTheMeasuredFrequencyAndCountsWhatItLeavesOut)
{
    // Row by row: 99.5 is the measured frequency; the second has none and takes 200 from f_gen;
    // the third has a null Ve and the fourth none. Two points remain and two are counted as left
    // out.
    const TSourceBode s = Source("b.csv", "f_gen,f,Ve,Vs,φ\n"
                                          "100,99.5,1,1,-5\n"
                                          "200,,1,0.9,-10\n"
                                          "500,501,0,0.8,-20\n"
                                          "1000,1002,,0.7,-45\n");
    const std::vector<TVoieBode> voies = s.Voies();
    ASSERT_EQ(voies.size(), 3u);
    EXPECT_EQ(voies[0].nom, "Ve");
    // The frequency columns are not offered as channels, yet a channel keeps its column number in
    // the table: Vs is second in the list and still 3.
    EXPECT_EQ(s.VoieNommee("Vs"), 3);
    EXPECT_EQ(s.VoieNommee("f"), -1);
    const TReponseFrequence r = s.Reponse(s.ChoixParDefaut());
    EXPECT_EQ(Frequences(r), (std::vector<double>{99.5, 200}));
    EXPECT_EQ(r.ecartes, 2);
    EXPECT_EQ(r.points[1].phase, -10);
    // Without Ve and Vs no gain can be formed, so all four rows count as left out.
    EXPECT_EQ(s.Reponse({}).ecartes, 4);

    const TSourceBode sansF = Source("g.csv", "f_gen,Ve,Vs\n100,1,1\n");
    EXPECT_EQ(Frequences(sansF.Reponse(sansF.ChoixParDefaut())), std::vector<double>{100});
}

TEST(SourceBode, RefusesATableThatGivesNoResponse)
{
    // The first table is refused for its single column, the second for the unit of its first
    // column. The message quotes the bare file name even when a whole path is passed.
    QString erreur;
    EXPECT_FALSE(
        TSourceBode::DeLaTable(TableDesOctets("u.csv", "f\n100\n"), "/tmp/u.csv", &erreur));
    EXPECT_EQ(erreur, "Le fichier u.csv n'a qu'une colonne : pas de diagramme de Bode.");
    EXPECT_FALSE(TSourceBode::DeLaTable(
        TableDesOctets("t.txt", "Kovalt\nt\tCH1\ns\tV\ntemps\ttension\n0\t1\n"), "t.txt", &erreur));
    EXPECT_EQ(erreur, "La première colonne du fichier t.txt n'est pas une fréquence (en s, et non "
                      "en Hz) : pas de diagramme de Bode.");
}

// The recorded points: the graph's active channels, the shipped set-up's
// choice, and every change of the graph seen at the next call.
TEST(SourceBode, TheRecordedPointsAreReadAfresh)
{
    Tgraphe g;
    LitVoiesConfig(TIniFile(KOVALT_SOURCE "/app/kovalt.KV"), g);
    const TSourceBode s(g);
    EXPECT_FALSE(s.Fichier());
    ASSERT_EQ(s.Voies().size(), 3u);
    EXPECT_EQ(s.Voies()[2].unite, "°");
    // The choice holds indices into g.voie, not positions in Voies(): the phase is third in that
    // list but channel 3 of the graph.
    const TChoixVoies c = s.ChoixParDefaut();
    EXPECT_EQ(c.ve, 1);
    EXPECT_EQ(c.vs, 2);
    EXPECT_EQ(c.phase, 3);
    EXPECT_TRUE(s.Reponse(c).points.empty());
    // Recorded from high to low on purpose: the response must come back sorted by frequency. The
    // point at 1000 Hz is then points[1], with a gain of 20·log10(√0.5) = -3.0103 dB.
    for (const double f : {1000.0, 100.0}) {
        g.voie[0].valeurCourante = f;
        g.voie[1].valeurCourante = 1;
        g.voie[2].valeurCourante = f == 100 ? 1 : std::sqrt(0.5);
        g.voie[3].valeurCourante = f == 100 ? -6 : -45;
        ASSERT_TRUE(g.EnregistrePointCourant());
    }
    const TReponseFrequence r = s.Reponse(c);
    EXPECT_EQ(Frequences(r), (std::vector<double>{100, 1000}));
    EXPECT_NEAR(r.points[1].gain, -3.0103, 1e-4);
    g.voie[3].Active = false;
    EXPECT_EQ(s.Voies().size(), 2u);
}
