/*
 * Runs TCycleMesure against a simulated instrument and checks the commands sent, the values kept
 * in the graph and the calls made to the view. MesureEtEnregistre reads the active channels once
 * and records a point; TimerTimer reads them for display and records nothing; ActionEnregistre
 * either reads or, on an MTX in continuous update, stores the last tick. A reading waits with the
 * event loop running, so canal.Tour keeps a second one from starting inside the first. Banc holds
 * the link, graph, view and cycle for the cycle tests.
 */
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

#include "bode/graph.h"
#include "bode/measurement_cycle.h"
#include "support/sim_link.h"
#include "util/decimal_separator.h"

using sim::Model;

namespace
{

// Records what the cycle shows.
struct VueEnregistree : TVueMesure {
    void DebutMesure() override { journal << "DebutMesure"; }
    void DebutTick() override { journal << "DebutTick"; }
    void LegendeVoie(int voie, const QString& legende) override { legendes[voie] = legende; }
    void HintVoie(int voie, const QString& hint) override { hints[voie] = hint; }
    void Panneau(int numero, const QString& texte) override { panneaux[numero] = texte; }
    void MontreErreur() override { journal << "MontreErreur"; }
    void MessageVide() override { journal << "MessageVide"; }
    void ErreurEnregistrement(bool refuse) override { refus.push_back(refuse); }
    void Redessine() override { journal << "Redessine"; }
    void MetAJourCommandes() override { journal << "MetAJourCommandes"; }
    void FocusClavier() override { journal << "FocusClavier"; }
    bool MiseAJourContinue() const override { return continu; }

    bool continu = false;
    // Order is kept in the journal only; the maps below hold just the latest text for each channel
    // or panel, and a missing key means nothing was written there since the last clear.
    QStringList journal;
    std::vector<bool> refus;
    std::map<int, QString> legendes, hints, panneaux;
};

struct Banc {
    explicit Banc(Model m, bool ouvre = true) : lien(m)
    {
        // Expected legends such as "Ve=1.414 V" need the point, whatever separator was set before.
        SetDecimalSeparator(u'.');
        if (ouvre) lien.Ouvre();
    }
    ~Banc() { SetDecimalSeparator(QChar()); }
    // Clips one input, so its voltages read "--".
    void Sature(int entree)
    {
        sim::InstrumentState s = lien.instrument.GetState();
        // Inputs count from 1, the array from 0. At 10 mV per division the 2 V amplitude on input
        // 1 runs far off the screen.
        s.voltsPerDivision[static_cast<std::size_t>(entree - 1)] = 0.01;
        lien.instrument.SetState(s);
    }
    // Far less than two periods on screen: timings and phases read "--".
    void BaseDeTempsCourte()
    {
        sim::InstrumentState s = lien.instrument.GetState();
        // The 1 kHz signal has a period of 1 ms, which is 10000 divisions at this setting.
        s.secondsPerDivision = 1e-7;
        lien.instrument.SetState(s);
    }
    std::vector<std::string> Mesures() const
    {
        std::vector<std::string> m;
        for (const std::string& c : lien.instrument.Commands())
            if (c.rfind("MEAS:", 0) == 0) m.push_back(c);
        return m;
    }

    // cycle is built from the three members before it, so it must stay declared last.
    SimLink lien;
    Tgraphe graphe;
    VueEnregistree vue;
    TCycleMesure cycle{lien.canal, lien.etat, graphe, vue};
};

} // namespace

TEST(RequeteMesure, BothFamiliesAndThePhaseReference)
{
    Tvoie v;
    v.Command = "PHAS";
    v.CommandMTX = "PHAS";
    v.NumVoie = 1;
    v.NumVoieRef = 2;
    // The MTX form takes CommandMTX and INTn, the other form Command and (@n); only the first
    // names the reference input.
    EXPECT_EQ(RequeteMesure(v, true), "MEAS:PHAS? INT1,INT2");
    EXPECT_EQ(RequeteMesure(v, false), "MEAS:PHAS? (@1)");
    v.NumVoieRef = 1;
    EXPECT_EQ(RequeteMesure(v, true), "MEAS:PHAS? INT1,INT1");
    v.CommandMTX = "phas"; // the reference goes with "PHAS" only
    v.NumVoieRef = 2;
    EXPECT_EQ(RequeteMesure(v, true), "MEAS:phas? INT1");
    v.Command = "FREQ";
    v.CommandMTX = "AC";
    v.NumVoie = 2;
    EXPECT_EQ(RequeteMesure(v, true), "MEAS:AC? INT2");
    EXPECT_EQ(RequeteMesure(v, false), "MEAS:FREQ? (@2)");
    v.NumVoie = 12;
    EXPECT_EQ(RequeteMesure(v, false), "MEAS:FREQ? (@12)");
}

TEST(CycleMesure, OneShotReadsEveryActiveChannelInOrderAndRecords)
{
    Banc b(Model::OX2);
    b.graphe.voie[4].Active = true; // amplitude on input 1
    b.cycle.ActionEnregistre();
    // Channels are asked in index order, 0, 1, 4; the inactive 2 and 3 send nothing.
    EXPECT_EQ(b.Mesures(),
              (std::vector<std::string>{"MEAS:FREQ? (@1)", "MEAS:AC? (@1)", "MEAS:AMPL? (@1)"}));
    ASSERT_EQ(b.graphe.NbrePoints, 1);
    EXPECT_DOUBLE_EQ(b.graphe.voie[0].valeur[0], 1000);
    // A sine of 2 V amplitude has an effective value of 2/√2, about 1.414 V.
    EXPECT_NEAR(b.graphe.voie[1].valeur[0], std::sqrt(2.0), 1e-3);
    EXPECT_EQ(b.vue.legendes[0], "f=1 kHz");
    EXPECT_EQ(b.vue.legendes[4], "V=2 V");
    // A one-shot reading also fills oldValeur, the value a later failed tick falls back on.
    EXPECT_EQ(b.graphe.voie[4].oldValeur, b.graphe.voie[4].valeurCourante);
    EXPECT_EQ(b.vue.journal, (QStringList{"DebutMesure", "Redessine", "MetAJourCommandes"}));
    EXPECT_EQ(b.vue.refus, std::vector<bool>{false});
}

TEST(CycleMesure, OneShotWithTheLastChannelFailedRecordsNothing)
{
    Banc b(Model::MTX2);
    b.graphe.voie[2].Active = true; // Vs, AC on input 2
    b.graphe.voie[2].NumVoie = 2;
    b.Sature(2);
    // The first two channels read well, yet the point is dropped whole because the third has no
    // value.
    b.cycle.MesureEtEnregistre();
    EXPECT_EQ(b.graphe.NbrePoints, 0);
    EXPECT_TRUE(b.graphe.ErreurLecture);
    EXPECT_EQ(b.vue.legendes[0], "f=1 kHz");
    EXPECT_EQ(b.vue.legendes[1], "Ve=1.414 V");
    EXPECT_EQ(b.vue.legendes[2], "Vs="); // the name and nothing after it
    EXPECT_TRUE(std::isnan(b.graphe.voie[2].oldValeur));
    EXPECT_EQ(b.vue.journal, (QStringList{"DebutMesure", "MessageVide", "MetAJourCommandes"}));
    EXPECT_EQ(b.Mesures(),
              (std::vector<std::string>{"MEAS:FREQ? INT1", "MEAS:AC? INT1", "MEAS:AC? INT2"}));
}

TEST(CycleMesure, TickFailuresNameTheirCauseAndFallBackOnTheLastOneShot)
{
    Banc b(Model::MTX2);
    b.vue.continu = true;
    // Called directly, this reads the line even though continu is set; ActionEnregistre would only
    // store the last tick.
    b.cycle.MesureEtEnregistre(); // oldValeur of every channel
    const double ve = b.graphe.voie[1].valeurCourante;
    b.vue.journal.clear();

    b.Sature(1);
    b.cycle.TimerTimer();
    EXPECT_EQ(b.vue.legendes[0], "f=1 kHz");
    EXPECT_EQ(b.vue.legendes[1], "Ve=???");
    EXPECT_EQ(b.vue.panneaux[1], "CH1 saturée ?");
    EXPECT_EQ(b.vue.hints[1], "CH1 saturée ?");
    EXPECT_EQ(b.vue.panneaux[4], "Erreur sur la dernière mesure");
    // count is used because operator[] would insert the missing key into the map.
    EXPECT_EQ(b.vue.panneaux.count(0), 0u);
    // The tick falls back on the one-shot value, but ErreurLecture is still set, so that value
    // cannot be recorded as a new reading.
    EXPECT_EQ(b.graphe.voie[1].valeurCourante, ve);
    EXPECT_EQ(b.graphe.voie[1].oldValeur, ve); // a tick never changes it
    EXPECT_TRUE(b.graphe.ErreurLecture);
    EXPECT_EQ(b.vue.journal,
              (QStringList{"DebutTick", "MontreErreur", "Redessine", "MetAJourCommandes"}));
    EXPECT_EQ(b.graphe.NbrePoints, 1); // a tick records nothing

    // The same on the frequency (Hz): panel 0, panel 1 left as it was.
    b.vue.panneaux.clear();
    // A default state removes the clipping, so only the time base can fail now.
    b.lien.instrument.SetState(sim::InstrumentState{});
    b.BaseDeTempsCourte();
    b.cycle.TimerTimer();
    EXPECT_EQ(b.vue.legendes[0], "f=???");
    EXPECT_EQ(b.vue.panneaux[0], "Moins de deux périodes ?");
    EXPECT_EQ(b.vue.panneaux.count(1), 0u);
    EXPECT_EQ(b.vue.legendes[1], "Ve=1.414 V");
    EXPECT_EQ(b.graphe.voie[0].valeurCourante, 1000);

    // A good tick clears the error panel only.
    b.vue.panneaux.clear();
    b.lien.instrument.SetState(sim::InstrumentState{});
    b.cycle.TimerTimer();
    EXPECT_FALSE(b.graphe.ErreurLecture);
    // Comparing the whole map proves that no other panel was written.
    EXPECT_EQ(b.vue.panneaux, (std::map<int, QString>{{4, ""}}));
}

TEST(CycleMesure, TheUnitAloneDecidesTheMessage)
{
    Banc b(Model::MTX2);
    b.BaseDeTempsCourte();
    // A timing in seconds and a phase in degrees fail on the time base; a
    // voltage reading of a timing keyword would not be in these units.
    Tvoie& per = b.graphe.voie[1];
    per.Unite = "s";
    per.CommandMTX = "PER";
    Tvoie& phase = b.graphe.voie[3];
    phase.Active = true;
    phase.NumVoie = 2;
    // A failed reading in Hz would also write panel 0, so the frequency is switched off to leave
    // the message to the seconds and degree channels.
    b.graphe.voie[0].Active = false;
    b.cycle.TimerTimer();
    EXPECT_EQ(b.vue.panneaux[0], "Moins de deux périodes ?");
    EXPECT_EQ(b.vue.panneaux.count(1), 0u);
    EXPECT_EQ(b.vue.panneaux.count(2), 0u);
    EXPECT_EQ(b.vue.hints[3], "Moins de deux périodes ?");

    // Any other unit blames the input, whatever the keyword.
    phase.Unite = "deg";
    b.vue.panneaux.clear();
    b.cycle.TimerTimer();
    EXPECT_EQ(b.vue.panneaux[2], "CH2 saturée ?");
}

TEST(CycleMesure, StopEndsATickAtItsNextFailedReadingOnly)
{
    Banc b(Model::MTX2);
    b.vue.continu = true;
    // Stop while a reading that then succeeds is waited for.
    QTimer::singleShot(20, [&] {
        b.cycle.arretLecture = true;
        b.vue.continu = false;
    });
    // The tick waits for replies in the event loop, which is how the 20 ms timer can fire during
    // the call.
    b.cycle.TimerTimer();
    EXPECT_EQ(b.vue.journal, (QStringList{"DebutTick", "MetAJourCommandes"}));
    EXPECT_EQ(b.vue.legendes[1], "Ve=1.414 V");
    // Both channels were asked: Stop does not cut short a tick whose readings succeed.
    EXPECT_EQ(b.Mesures().size(), 2u);

    // Stop while a failed reading is waited for: the tick ends there.
    b.vue.journal.clear();
    b.vue.panneaux.clear();
    b.lien.instrument.ClearCommands();
    b.BaseDeTempsCourte();
    sim::Faults lente; // the failed reply is still awaited when Stop comes
    lente.replyDelayMs = 60;
    b.lien.instrument.SetFaults(lente);
    QTimer::singleShot(20, [&] { b.cycle.arretLecture = true; });
    b.cycle.TimerTimer();
    // Channel 1 is never asked: the tick ended at the failed frequency, so MontreErreur and panel
    // 4 stay out too.
    EXPECT_EQ(b.Mesures(), std::vector<std::string>{"MEAS:FREQ? INT1"});
    EXPECT_EQ(b.vue.journal, (QStringList{"DebutTick", "MetAJourCommandes"}));
    EXPECT_EQ(b.vue.panneaux.count(4), 0u);
    EXPECT_TRUE(b.graphe.ErreurLecture) << "a tick cut short is no reading to record";
}

TEST(CycleMesure, ATickDueWhileAReadingWaitsIsSkipped)
{
    Banc b(Model::MTX2);
    int essais = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++essais;
        // The one-shot holds the turn while it waits, so both calls below return without sending a
        // command.
        EXPECT_FALSE(b.lien.canal.Tour.Libre());
        b.cycle.TimerTimer();
        b.cycle.MesureEtEnregistre();
    });
    timer.start(5);
    b.cycle.MesureEtEnregistre();
    timer.stop();
    // Without at least one timer call during the reading, the checks below would prove nothing.
    EXPECT_GT(essais, 0);
    EXPECT_TRUE(b.lien.canal.Tour.Libre());
    EXPECT_EQ(b.Mesures(), (std::vector<std::string>{"MEAS:FREQ? INT1", "MEAS:AC? INT1"}));
    EXPECT_EQ(b.vue.journal, (QStringList{"DebutMesure", "Redessine", "MetAJourCommandes"}));
    EXPECT_EQ(b.graphe.NbrePoints, 1);
}

TEST(CycleMesure, DuringContinuousUpdateRecordingTakesTheLastTick)
{
    Banc b(Model::MTX2);
    b.vue.continu = true;
    b.cycle.TimerTimer();
    b.lien.instrument.ClearCommands();
    b.vue.journal.clear();
    b.cycle.ActionEnregistre();
    EXPECT_TRUE(b.Mesures().empty());
    EXPECT_EQ(b.graphe.NbrePoints, 1);
    EXPECT_EQ(b.vue.journal, (QStringList{"Redessine", "MetAJourCommandes", "FocusClavier"}));

    // After a failed tick the record is refused aloud, and nothing is drawn.
    b.graphe.ErreurLecture = true;
    b.vue.journal.clear();
    b.cycle.ActionEnregistre();
    EXPECT_EQ(b.graphe.NbrePoints, 1);
    // refus gathers both presses: false for the point stored, true for the one refused.
    EXPECT_EQ(b.vue.refus, (std::vector<bool>{false, true}));
    EXPECT_EQ(b.vue.journal, (QStringList{"MetAJourCommandes", "FocusClavier"}));

    // The OX family always reads.
    Banc ox(Model::OX2);
    ox.vue.continu = true;
    ox.cycle.ActionEnregistre();
    EXPECT_EQ(ox.Mesures().size(), 2u);
}

// The readings never raise: a port that is not open reads as failed readings.
TEST(CycleMesure, ALostLineReadsAsFailedReadings)
{
    Banc b(Model::MTX2, false);
    b.cycle.MesureEtEnregistre();
    // Same sequence as for a clipped input: the cycle runs to its normal end and gives the turn
    // back.
    EXPECT_EQ(b.vue.journal, (QStringList{"DebutMesure", "MessageVide", "MetAJourCommandes"}));
    EXPECT_EQ(b.vue.legendes[0], "f=");
    EXPECT_TRUE(b.lien.canal.Tour.Libre());
    b.vue.journal.clear();
    b.cycle.TimerTimer();
    EXPECT_EQ(b.vue.legendes[1], "Ve=???");
    EXPECT_EQ(b.vue.panneaux[4], "Erreur sur la dernière mesure");
    EXPECT_EQ(b.graphe.NbrePoints, 0);
}
