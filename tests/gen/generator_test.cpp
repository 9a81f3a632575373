/*
 * Drives the program's generator against a simulated one on a pty and checks both ends: the
 * commands received and the setting held there, or the message of the EGenerateur thrown here. A
 * case builds its own GenerateurSimule, gives it a fault if it needs one, then makes the call that
 * has to succeed or throw. The last two tests cover the time limit, the stop and a line that is
 * lost or cannot be opened.
 */
#include <QTimer>
#include <gtest/gtest.h>

#include "gen/generator_error.h"
#include "generator_pair.h"
#include "platform/com_ports.h"
#include "support/separator_guard.h"

namespace
{

// It has more decimals than a command carries: the four families below send it rounded to
// 1258.925412, and the value read back is compared with that.
constexpr double kFrequence = 1258.925411794167;

// The whole command log one family must produce, in order, and the frequency RegleFrequence must
// return.
struct Echange {
    TNomFamilleGen famille;
    std::vector<std::string> commandes;
    double lue;
};

// The message of the EGenerateur that f throws, or "" when it throws none.
template <typename F> QString Echec(F f)
{
    try {
        f();
    } catch (const EGenerateur& e) {
        return e.message;
    }
    // A stop also throws with an empty message, so this result cannot tell a stop from a call that
    // succeeded; the stop test catches the exception itself.
    return {};
}

// A fault of the simulated generator and the message it must stop on, %1
// standing for the generator's line.
struct CasDefaut {
    TNomFamilleGen famille;
    sim::GeneratorFaults defauts;
    const char* attendu;
};

} // namespace

TEST(Generateur, SpeaksEachFamilyAndChecksEverySetting)
{
    // The logs are compared whole, so an extra, missing or reordered command fails. The first two
    // families ask for the error after each setting and then read it back; the unit is set before
    // the amplitude, so that 1.5 means Vpp. Siglent has the read-back alone, and Feeltech reads
    // back just its frequency.
    const Echange echanges[] = {
        {fgScpi,
         {"*IDN?", "*CLS", "SYST:ERR?", "FUNC SIN", "SYST:ERR?", "VOLT:UNIT VPP", "SYST:ERR?",
          "FUNC?", "VOLT 1.5", "SYST:ERR?", "VOLT?", "OUTP ON", "SYST:ERR?", "OUTP?",
          "FREQ 1258.925412", "SYST:ERR?", "FREQ?"},
         1258.925412},
        {fgRigol,
         {"*IDN?", "*CLS", ":SYST:ERR?", ":SOUR1:FUNC SIN", ":SYST:ERR?", ":SOUR1:VOLT:UNIT VPP",
          ":SYST:ERR?", ":SOUR1:FUNC?", ":SOUR1:VOLT 1.5", ":SYST:ERR?", ":SOUR1:VOLT?",
          ":OUTP1 ON", ":SYST:ERR?", ":OUTP1?", ":SOUR1:FREQ 1258.925412", ":SYST:ERR?",
          ":SOUR1:FREQ?"},
         1258.925412},
        {fgSiglent,
         {"*IDN?", "C1:BSWV WVTP,SINE", "C1:BSWV?", "C1:BSWV AMP,1.5", "C1:BSWV?", "C1:OUTP ON",
          "C1:OUTP?", "C1:BSWV FRQ,1258.925412", "C1:BSWV?"},
         1258.925412},
        {fgFeeltech, {"UMO", "WMW00", "WMA1.5", "WMN1", "WMF00001258925412", "RMF"}, 1258.925412},
    };
    for (const Echange& e : echanges) {
        SCOPED_TRACE(FamilleGen(e.famille).cle);
        GenerateurSimule g(e.famille);
        EXPECT_EQ(g.generateur->Identifie(), QString::fromStdString(g.sim.Identity()));
        g.generateur->Prepare(1.5);
        EXPECT_EQ(g.generateur->RegleFrequence(kFrequence), e.lue);
        EXPECT_EQ(g.sim.Commands(), e.commandes);
        // Taken from the simulator itself, not through the line, so it also covers the settings
        // Feeltech does not read back.
        const sim::GeneratorSetting s = g.sim.Setting();
        EXPECT_EQ(s.frequencyHz, e.lue);
        EXPECT_EQ(s.amplitudeVpp, 1.5);
        EXPECT_TRUE(s.outputOn);
    }
}

TEST(Generateur, StopsOnARefusalAReadBackThatDisagreesOrSilence)
{
    sim::GeneratorFaults refus;
    refus.refuseFromHz = 1200;
    sim::GeneratorFaults autreValeur;
    // 1258.925412 Hz × 1.002 is read back as 1261.443263 Hz: a gap of 0.2 % must already stop the
    // program.
    autreValeur.readBackFactor = 1.002;
    sim::GeneratorFaults muet;
    muet.silent = true;
    const CasDefaut cas[] = {
        {fgScpi, refus,
         "Le générateur scpi sur %1 refuse « FREQ 1258.925412 » : -222,\"Data out of range\""},
        {fgRigol, refus,
         "Le générateur rigol sur %1 refuse « :SOUR1:FREQ 1258.925412 » : -222,\"Data out of "
         "range\""},
        // These keep their frequency without a word: the read-back tells.
        {fgSiglent, refus,
         "Le générateur siglent sur %1 est à 1000 Hz au lieu de 1258.925412 Hz après « C1:BSWV "
         "FRQ,1258.925412 »"},
        {fgFeeltech, refus,
         "Le générateur feeltech sur %1 est à 1000 Hz au lieu de 1258.925412 Hz après "
         "« WMF00001258925412 »"},
        {fgScpi, autreValeur,
         "Le générateur scpi sur %1 est à 1261.443263 Hz au lieu de 1258.925412 Hz après « FREQ "
         "1258.925412 »"},
        {fgScpi, muet, "Le générateur scpi sur %1 ne répond pas à « SYST:ERR? » (0.3 s)"},
        {fgSiglent, muet, "Le générateur siglent sur %1 ne répond pas à « C1:BSWV? » (0.3 s)"},
        {fgFeeltech, muet,
         "Le générateur feeltech sur %1 ne répond pas à « WMF00001258925412 » (0.3 s)"},
    };
    // The messages show numbers with the user's separator, so it has to be fixed for the texts to
    // match.
    const SeparateurImpose point(u'.');
    for (const CasDefaut& c : cas) {
        GenerateurSimule g(c.famille, 300);
        g.Defauts(c.defauts);
        const QString attendu = QString::fromUtf8(c.attendu).arg(g.Adresse().chemin);
        // Prepare is not called, so the frequency command comes first. With a silent generator,
        // SCPI notices at the error query, as FREQ itself has no reply, while Feeltech notices at
        // the command, which it acknowledges.
        EXPECT_EQ(Echec([&] { g.generateur->RegleFrequence(kFrequence); }), attendu);
        if (c.defauts.refuseFromHz) {
            EXPECT_EQ(g.sim.Setting().frequencyHz, 1000);
        }
    }
}

// A square wave kept, an amplitude the generator cuts without a word, an
// output that stays off: the read-backs tell, where the family has them.
TEST(Generateur, StopsOnAWaveformAnAmplitudeOrAnOutputItDidNotSet)
{
    sim::GeneratorFaults coupee;
    coupee.maxAmplitudeVpp = 1;
    sim::GeneratorFaults eteinte;
    eteinte.outputStaysOff = true;
    sim::GeneratorFaults carre;
    carre.squareWave = true;
    // Prepare sets the waveform, then the amplitude, then the output, and stops at the first
    // read-back that disagrees. Feeltech has no row because it reads none of the three back.
    const CasDefaut cas[] = {
        {fgScpi, coupee,
         "Le générateur scpi sur %1 est à 1 Vpp au lieu de 1,5 Vpp après « VOLT 1.5 »"},
        {fgRigol, coupee,
         "Le générateur rigol sur %1 est à 1 Vpp au lieu de 1,5 Vpp après « :SOUR1:VOLT 1.5 »"},
        {fgSiglent, coupee,
         "Le générateur siglent sur %1 est à 1 Vpp au lieu de 1,5 Vpp après « C1:BSWV AMP,1.5 »"},
        {fgScpi, eteinte, "La sortie du générateur scpi sur %1 reste éteinte après « OUTP ON »"},
        {fgRigol, eteinte,
         "La sortie du générateur rigol sur %1 reste éteinte après « :OUTP1 ON »"},
        {fgScpi, carre,
         "Le générateur scpi sur %1 n'est pas passé en sinus : il répond « SQU » à « FUNC? »"},
        {fgRigol, carre,
         "Le générateur rigol sur %1 n'est pas passé en sinus : il répond « SQU » à « :SOUR1:FUNC? "
         "»"},
        {fgSiglent, carre,
         "Le générateur siglent sur %1 n'est pas passé en sinus : il répond « C1:BSWV WVTP,SQUARE,"
         "FRQ,1000HZ,PERI,0.001S,AMP,4V,OFST,0V,HLEV,2V,LLEV,-2V,PHSE,0 » à « C1:BSWV? »"},
        {fgSiglent, eteinte,
         "La sortie du générateur siglent sur %1 reste éteinte après « C1:OUTP ON »"},
    };
    // With a comma the measured values read « 1,5 Vpp », while the quoted commands keep their
    // point.
    const SeparateurImpose virgule(u',');
    for (const CasDefaut& c : cas) {
        GenerateurSimule g(c.famille, 300);
        g.Defauts(c.defauts);
        const QString attendu = QString::fromUtf8(c.attendu).arg(g.Adresse().chemin);
        EXPECT_EQ(Echec([&] { g.generateur->Prepare(1.5); }), attendu);
    }
}

TEST(Generateur, WaitsTwoSecondsForASilentGeneratorAndStopEndsTheWait)
{
    GenerateurSimule g(fgFeeltech);
    sim::GeneratorFaults muet;
    muet.silent = true;
    g.Defauts(muet);
    auto debut = std::chrono::steady_clock::now();
    const QString message = Echec([&] { g.generateur->Prepare(1); });
    EXPECT_EQ(message,
              QStringLiteral("Le générateur feeltech sur %1 ne répond pas à « WMW00 » (2 s)")
                  .arg(g.Adresse().chemin));
    // The lower bound shows that the full delay was waited out; the upper one leaves no room for a
    // second attempt.
    EXPECT_GE(MsDepuis(debut), 2000);
    EXPECT_LT(MsDepuis(debut), 2500);

    // Stop, pressed while the generator is awaited, ends the wait at once.
    g.generateur->delaiMs = 10'000;
    // The timer runs on this same thread, so it can fire only if Prepare serves the event loop
    // while it waits.
    QTimer::singleShot(100, [&] { g.generateur->Arrete(); });
    debut = std::chrono::steady_clock::now();
    bool arret = false;
    try {
        g.generateur->Prepare(1);
    } catch (const EGenerateur& e) {
        arret = e.arret && e.message.isEmpty();
    }
    EXPECT_TRUE(arret);
    EXPECT_LT(MsDepuis(debut), 1000);
}

TEST(Generateur, NamesTheLineWhenItIsLostOrCannotOpen)
{
    GenerateurSimule g(fgScpi, 300);
    EXPECT_FALSE(g.generateur->Identifie().isEmpty());
    // The line is already open from the call above, so this is a loss in use, not a failed
    // opening.
    g.sim.HangUp();
    EXPECT_TRUE(Echec([&] { g.generateur->Identifie(); }).contains(g.Adresse().chemin));

    TGenerateur absent(fgScpi, {vgSerie, "/dev/kovalt-absent", {}, kPortReseauGen});
    EXPECT_EQ(Echec([&] { absent.Ouvre(); }),
              "Ouverture impossible de /dev/kovalt-absent : périphérique absent");
    SetComPortTable({{3, QString::fromStdString(g.sim.TtyPath())}});
    TGenerateur inconnu(fgScpi, *LitAdresseGen("COM9"));
    EXPECT_EQ(Echec([&] { inconnu.Ouvre(); }), "Voie série COM9 inconnue");
    // The table outlives the test, so it is cleared for the tests that follow.
    ClearComPortTable();
}
