/*
 * Checks the arithmetic and text handling under the generator driver by comparing plain return
 * values, with no generator opened. Frequencies and voltages are written and read in the families'
 * own syntaxes, addresses are parsed and written back, and a sweep plan is turned into its points,
 * a refusal text or a waiting time. The tests do not depend on one another.
 */
#include <gtest/gtest.h>

#include "gen/generator_address.h"
#include "gen/generator_numbers.h"
#include "gen/sweep_plan.h"
#include "support/separator_guard.h"

TEST(NombresGenerateur, AreWrittenAndReadWithAPointWhateverTheUsersSeparator)
{
    // The comma is in force while the expected texts keep a point, so a conversion that followed
    // the user's separator would fail below.
    const SeparateurImpose virgule(u',');
    const TFamilleGen& scpi = FamilleGen(fgScpi);
    const TFamilleGen& feeltech = FamilleGen(fgFeeltech);
    EXPECT_EQ(TexteFrequence(scpi, 1258.925411794167), "1258.925412");
    EXPECT_EQ(TexteFrequence(scpi, 10000), "10000");
    EXPECT_EQ(TexteFrequence(scpi, 0.5), "0.5");
    EXPECT_EQ(TexteFrequence(scpi, 12345678.9), "12345678.9");
    // This family takes 14 digits of microhertz: 1258.925411794167 Hz is 1258925411.79 µHz,
    // rounded to 1258925412 and padded with zeros.
    EXPECT_EQ(TexteFrequence(feeltech, 1258.925411794167), "00001258925412");
    EXPECT_EQ(TexteFrequence(feeltech, 99'999'999.999999), "99999999999999");
    EXPECT_EQ(TexteVolts(1.5), "1.5");

    EXPECT_EQ(FrequenceLue(scpi, "+1.25892541179417E+03"), 1258.92541179417);
    EXPECT_EQ(FrequenceLue(feeltech, "0001000.000000"), 1000.0);
    EXPECT_EQ(FrequenceLue(FamilleGen(fgSiglent),
                           "C1:BSWV WVTP,SINE,FRQ,1258.9254HZ,PERI,0.000794S,AMP,1V"),
              1258.9254);
    EXPECT_EQ(AmplitudeLue(FamilleGen(fgSiglent), "C1:BSWV WVTP,SINE,FRQ,1000HZ,AMP,1.5V,OFST,0V"),
              1.5);
    EXPECT_EQ(AmplitudeLue(scpi, "+1.5E+00"), 1.5);
    // A comma is refused even while it is the user's separator: the result is nullopt, not the 1
    // in front of it.
    EXPECT_EQ(FrequenceLue(scpi, "1,5"), std::nullopt);
    EXPECT_EQ(FrequenceLue(scpi, ""), std::nullopt);
    EXPECT_EQ(FrequenceLue(FamilleGen(fgSiglent), "C1:BSWV WVTP,SINE"), std::nullopt);

    // The number before the comma decides, its sign optional; nullopt keeps an unreadable reply
    // apart from 0, which means no error.
    EXPECT_EQ(NumeroErreur("+0,\"No error\""), 0);
    EXPECT_EQ(NumeroErreur("0,\"No error\""), 0);
    EXPECT_EQ(NumeroErreur("-222,\"Data out of range\""), -222);
    EXPECT_EQ(NumeroErreur(""), std::nullopt);
    EXPECT_EQ(NumeroErreur("No error"), std::nullopt);
}

TEST(AdresseGenerateur, ReadsTheThreeWays)
{
    struct Cas {
        const char* texte;
        std::optional<TVoieGen> voie;
        const char* chemin;
        const char* hote;
        quint16 port;
    };
    const Cas cas[] = {
        {"tcp://192.168.1.20", vgReseau, "", "192.168.1.20", 5025},
        {"TCP://gbf.lycee.fr:5555", vgReseau, "", "gbf.lycee.fr", 5555},
        {"tcp://[fe80::1]:6000", vgReseau, "", "fe80::1", 6000},
        {" com7 ", vgSerie, "COM7", "", 5025},
        {"/dev/ttyUSB0", vgSerie, "/dev/ttyUSB0", "", 5025},
        {"/dev/usbtmc0", vgUsbtmc, "/dev/usbtmc0", "", 5025},
        {"tcp://:5025", std::nullopt, "", "", 0},
        {"tcp://gbf:0", std::nullopt, "", "", 0},
        {"tcp://gbf:port", std::nullopt, "", "", 0},
        {"COM0", std::nullopt, "", "", 0},
        {"ttyUSB0", std::nullopt, "", "", 0},
        {"", std::nullopt, "", "", 0},
    };
    for (const Cas& c : cas) {
        const auto a = LitAdresseGen(QString::fromLatin1(c.texte));
        // Stops the test on a mismatch, since the lines below dereference both optionals.
        ASSERT_EQ(a.has_value(), c.voie.has_value()) << c.texte;
        if (!a) continue;
        EXPECT_EQ(a->voie, *c.voie) << c.texte;
        EXPECT_EQ(a->chemin, c.chemin) << c.texte;
        EXPECT_EQ(a->hote, c.hote) << c.texte;
        EXPECT_EQ(a->port, c.port) << c.texte;
    }
    EXPECT_EQ(TexteAdresseGen(*LitAdresseGen("tcp://[fe80::1]")), "tcp://[fe80::1]:5025");
}

TEST(PlanBalayage, SpacesThePointsByDecadeAndEndsExactlyOnTheLastFrequency)
{
    TPlanBalayage p; // 100 Hz to 10 kHz, 10 per decade
    std::vector<double> f = p.Frequences();
    ASSERT_EQ(f.size(), 21u);
    EXPECT_EQ(f.front(), 100);
    EXPECT_DOUBLE_EQ(f[1], 100 * std::pow(10.0, 0.1));
    EXPECT_DOUBLE_EQ(f[13], 100 * std::pow(10.0, 1.3));
    // Compared exactly: the last point is the plan's end itself, not a power of ten that may be
    // off by rounding.
    EXPECT_EQ(f.back(), 10000);

    p.a = 5000; // 1.7 decades: 3981 Hz is the last step, then 5 kHz
    f = p.Frequences();
    // 5000/100 is 16.99 steps of a tenth of a decade: points 0 to 16 lie on the grid, and 5 kHz
    // makes 18.
    ASSERT_EQ(f.size(), 18u);
    EXPECT_DOUBLE_EQ(f[16], 100 * std::pow(10.0, 1.6));
    EXPECT_EQ(f.back(), 5000);

    p.a = 4100; // 4100 Hz is within half a step of 3981 Hz, which it replaces
    EXPECT_EQ(p.Frequences().size(), 17u);
    EXPECT_EQ(p.Frequences().back(), 4100);

    p.de = 10000; // downwards
    p.a = 100;
    p.parDecade = 5;
    f = p.Frequences();
    ASSERT_EQ(f.size(), 11u);
    EXPECT_DOUBLE_EQ(f[1], 10000 / std::pow(10.0, 0.2));
    EXPECT_EQ(f.back(), 100);

    p.a = p.de;
    EXPECT_EQ(p.Frequences(), std::vector<double>{10000});
}

TEST(PlanBalayage, IsRefusedPastTheTablesLimitOrWhenItIsNoPlan)
{
    TPlanBalayage p;
    p.de = 1;
    p.a = 1e25; // 25 decades: 251 points
    EXPECT_EQ(p.Refus(0), "");
    // 251 + 5 fills the 256 places exactly; one more is refused.
    EXPECT_EQ(p.Refus(5), "");
    EXPECT_EQ(p.Refus(6), "Le balayage compte 251 points et 6 sont déjà enregistrés : le tableau "
                          "en garde 256 au plus");
    p.a = 1e26;
    EXPECT_EQ(p.Refus(0), "Le balayage compte 261 points : le tableau en garde 256 au plus");

    TPlanBalayage nul;
    // A logarithmic scale cannot start at zero, so there is a refusal and no point.
    nul.de = 0;
    EXPECT_NE(nul.Refus(0), "");
    EXPECT_TRUE(nul.Frequences().empty());
    TPlanBalayage muet;
    muet.amplitude = 0;
    EXPECT_NE(muet.Refus(0), "");
}

TEST(PlanBalayage, WaitsTenPeriodsWhenTheyAreLongerThanTheSettlingTime)
{
    TPlanBalayage p;
    p.stabilisationMs = 200;
    EXPECT_EQ(AttenteMs(p, 1000), 200);
    EXPECT_EQ(AttenteMs(p, 10), 1000);
    // Ten periods of 30 Hz last 333.3 ms, rounded up so that the wait is not cut short.
    EXPECT_EQ(AttenteMs(p, 30), 334);
}
