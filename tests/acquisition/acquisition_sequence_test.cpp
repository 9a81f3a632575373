#include <QElapsedTimer>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "platform/message_loop.h"
#include <gtest/gtest.h>
#include <vector>

#include "acquisition/acquisition_sequence.h"
#include "platform/apd_exception.h"
#include "recorded_view.h"
#include "support/sim_link.h"
#include "util/elapsed.h"

using sim::Model;
using Log = std::vector<std::string>;

namespace
{

// An identified instrument of the given model on a fast line, its channel set
// and an acquisition on it.
struct Banc {
    explicit Banc(Model m, int baud = 460800) : l(m, baud)
    {
        l.Reconnu();
        graphe.AdapteAuxVoies(l.etat.quatreVoies);
        l.Ouvre();
        vue.Suit(acq);
    }
    sim::InstrumentState Etat() { return l.instrument.GetState(); }
    void Regle(const sim::InstrumentState& s) { l.instrument.SetState(s); }
    void Defauts(const sim::Faults& f) { l.instrument.SetFaults(f); }
    // Single-shot acquisitions showing these channels (OX display mode).
    void CoupUnique(const char* affichage = "DUAL")
    {
        auto s = Etat();
        s.displayMode = affichage;
        s.acquisitionMode = "SING";
        Regle(s);
    }
    // The blocks of one channel show this fault.
    void DefautBloc(int voie, bool sim::Faults::*defaut)
    {
        sim::Faults f;
        f.blockChannel = voie;
        f.*defaut = true;
        Defauts(f);
    }
    // The commands of one acquisition, once the last ones reached the instrument.
    Log Acquiert()
    {
        l.instrument.ClearCommands();
        acq.DemandeAcquisition();
        while (l.instrument.WaitForCommands(l.instrument.Commands().size() + 1, 200)) {
        }
        return l.instrument.Commands();
    }

    SimLink l;
    TgrapheOsc graphe;
    VueEnregistree vue;
    TAcquisition acq{l.port, l.etat, l.canal, l.connexion, graphe, vue};
};

} // namespace

TEST(Acquisition, OxFlowWithBothChannelsInRefreshModeRunning)
{
    Banc b(Model::OX2);
    auto s = b.Etat();
    s.displayMode = "DUAL";
    s.acquisitionMode = "REFR";
    s.continuousRun = true;
    b.Regle(s);
    const Log attendu = {"INP1:VERN?",    "INP2:VERN?",
                         "SYST:KLOCK ON", "FORM:DATA INT",
                         "FORM:DINT ON",  "MODE?",
                         "ACQ:MODE?",     "INIT:CONT?",
                         "ACQ:MODE SING", "INIT",
                         "*OPC?",         "DISP:MODE?",
                         "TRAC? S1",      "VOLT1:RANG:OFFS?",
                         "TRAC? S2",      "VOLT2:RANG:OFFS?",
                         "INIT:CONT ON",  "SYST:KLOCK OFF"};
    EXPECT_EQ(b.Acquiert(), attendu);
    EXPECT_TRUE(b.vue.messages.isEmpty()) << b.vue.messages.join("|").toStdString();
    EXPECT_TRUE(b.acq.AcqFaite());
    EXPECT_EQ(b.graphe.NbreData, 2500);
    EXPECT_EQ(b.vue.redessins, 1);
    EXPECT_GT(b.vue.mouvements, 0);
    EXPECT_EQ(b.vue.aides.last(), "Lecture du calibre de CH2");
    EXPECT_GT(b.graphe.voie[0].increment, 0);
    EXPECT_GE(b.graphe.voie[0].precision, 6);
    EXPECT_GT(b.graphe.voie[1].increment, 0);
    for (int v = 1; v <= 2; ++v) EXPECT_EQ((*b.graphe.voie[v].Valeur)[2500], 0);
    EXPECT_FALSE(b.Etat().keyboardLocked);
}

TEST(Acquisition, MtxFlowWithTheTriggerRunning)
{
    Banc b(Model::MTX2);
    const Log attendu = {
        "TRAC:LIM 0,49999,10", "FORM INT",          "FORM:DINT ON",     "TRAC:CAT?",
        "TRIG:RUN:STAT?",      "TRIG:RUN:STAT OFF", "INIT:NAME",        "*OPC?",
        "DISP:TRAC:FORM?",     "TRAC? INT1",        "VOLT1:RANG:OFFS?", "TRAC? INT2",
        "VOLT2:RANG:OFFS?",    "INIT:CONT:NAME ON", "TRIG:RUN:STAT ON"};
    EXPECT_EQ(b.Acquiert(), attendu);
    EXPECT_TRUE(b.vue.messages.isEmpty()) << b.vue.messages.join("|").toStdString();
    EXPECT_EQ(b.graphe.NbreData, 4999);
    EXPECT_GT(b.graphe.voie[1].origine, 0);
    EXPECT_TRUE(b.Etat().triggerRunning);
}

TEST(Acquisition, OxDisplayModeChoosesTheChannelsAndTraceCodes)
{
    struct Cas {
        const char* affichage;
        Log traces;
        bool ch1, ch2, xy;
    };
    const Cas cas[] = {
        {"CH1", {"TRAC? S1"}, true, false, false},
        {"CH2", {"TRAC? S1"}, false, true, false},
        {"XY", {"TRAC? S1", "TRAC? S2"}, true, true, true},
        {"ADD", {"TRAC? S1"}, true, false, false},
    };
    for (const Cas& c : cas) {
        Banc b(Model::OX2);
        auto s = b.Etat();
        s.displayMode = c.affichage;
        s.acquisitionMode = "SING";
        b.Regle(s);
        Log traces;
        for (const std::string& cmd : b.Acquiert())
            if (cmd.rfind("TRAC?", 0) == 0) traces.push_back(cmd);
        EXPECT_EQ(traces, c.traces) << c.affichage;
        EXPECT_EQ(b.graphe.voie[1].Active, c.ch1) << c.affichage;
        EXPECT_EQ(b.graphe.voie[2].Active, c.ch2) << c.affichage;
        EXPECT_EQ(b.vue.xyVisible, c.xy) << c.affichage;
    }
}

TEST(Acquisition, UncalibratedInputsAreRefused)
{
    Banc b(Model::OX2);
    auto s = b.Etat();
    s.uncalibrated = {false, true};
    b.Regle(s);
    EXPECT_EQ(b.Acquiert(), (Log{"INP1:VERN?", "INP2:VERN?"}));
    EXPECT_EQ(b.vue.messages, QStringList{"Non calibrage, éteindre voyant UNCAL"});
    EXPECT_EQ(b.vue.boutons, 1);
    EXPECT_TRUE(b.vue.acquerirActif);

    // Refused to the host, it leaves the next "Acquérir" to the user.
    b.acq.DemandeHote();
    EXPECT_EQ(b.vue.messages.size(), 2);
    s.uncalibrated = {false, false};
    b.Regle(s);
    b.Acquiert();
    EXPECT_EQ(b.vue.envois, 0);
    EXPECT_EQ(b.vue.redessins, 1);
}

TEST(Acquisition, FourChannelOxReadsItsThirdAndFourthTraces)
{
    Banc b(Model::OX4);
    auto s = b.Etat();
    s.acquisitionMode = "SING";
    b.Regle(s);
    Log traces;
    for (const std::string& cmd : b.Acquiert())
        if (cmd.rfind("TRAC?", 0) == 0) traces.push_back(cmd);
    EXPECT_EQ(traces, (Log{"TRAC? S1", "TRAC? S2", "TRAC? S3", "TRAC? S4"}));
    EXPECT_TRUE(b.vue.messages.isEmpty()) << b.vue.messages.join("|").toStdString();
}

// The failure paths: each keeps the last good traces.
TEST(Acquisition, StopMidBlockStillReadsTheNextChannel)
{
    Banc b(Model::OX2, 9600);
    auto s = b.Etat();
    s.acquisitionMode = "SING";
    b.Regle(s);
    std::vector<qint32> avant(b.graphe.voie[1].Valeur->begin(),
                              b.graphe.voie[1].Valeur->begin() + 10);
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [&] { b.l.canal.Arrete(); });
    bool lance = false;
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, [&] {
        if (!lance && b.vue.stopVisible && b.vue.mouvements > 0) {
            lance = true;
            stop.start(100);
        }
    });
    guet.start(20);
    const Log log = b.Acquiert();
    EXPECT_EQ(b.vue.messages, QStringList{"Acquisition arrêtée par l'utilisateur"});
    EXPECT_NE(std::find(log.begin(), log.end(), "TRAC? S2"), log.end());
    EXPECT_TRUE(b.acq.AcqFaite()); // CH2 came through
    EXPECT_FALSE(b.graphe.Exportee(1)) << "CH1's former samples are not this acquisition's";
    EXPECT_TRUE(b.graphe.Exportee(2));
    std::vector<qint32> apres(b.graphe.voie[1].Valeur->begin(),
                              b.graphe.voie[1].Valeur->begin() + 10);
    EXPECT_EQ(avant, apres); // CH1 keeps what it held
}

// What the family sets before its first block: the record length and the
// gauges' range it gives, and the time a channel may take until its block
// gives its length. Each trace request goes unanswered and is stopped.
TEST(Acquisition, EachFamilySetsItsRecordAndTimeLimitBeforeTheBlock)
{
    const struct {
        Model m;
        const char* premiere;
        int jauge;
        qint32 duree;
    } cas[] = {{Model::OX2, "INP1:VERN?", 0, 5},
               {Model::OX6, "TRAC:LIM 0,2499,1", 2499, 20},
               {Model::MTX2, "TRAC:LIM 0,49999,10", 4999, 36}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.premiere);
        Banc b(c.m);
        sim::Faults f;
        f.blockSilent = true;
        b.Defauts(f);
        std::size_t arretees = 0;
        QTimer guet;
        QObject::connect(&guet, &QTimer::timeout, [&] {
            const Log log = b.l.instrument.Commands();
            const auto traces = std::count_if(log.begin(), log.end(), [](const std::string& t) {
                return t.rfind("TRAC? ", 0) == 0;
            });
            if (std::size_t(traces) > arretees) {
                ++arretees;
                b.l.canal.Arrete();
            }
        });
        guet.start(20);
        const Log log = b.Acquiert();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), c.premiere);
        EXPECT_EQ(b.vue.jaugeMax[1], c.jauge);
        EXPECT_EQ(b.acq.Reception().DureeLectureVoie, c.duree);
        EXPECT_EQ(b.vue.messages.count("Acquisition arrêtée par l'utilisateur"), 2);
    }
}

TEST(Acquisition, SilentOxEndsWithOneTimeOutAndUnlocksTheKeyboard)
{
    Banc b(Model::OX2);
    b.graphe.NbreData = 77;
    sim::Faults f;
    f.silent = true;
    b.Defauts(f);
    const Log log = b.Acquiert();
    EXPECT_EQ(b.vue.messages, QStringList{"Pas de réponse au bout de 5 secondes"});
    EXPECT_EQ(std::count(log.begin(), log.end(), "TRAC? S1"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "TRAC? S2"), 0);
    EXPECT_EQ(log.back(), "SYST:KLOCK OFF");
    EXPECT_EQ(b.graphe.NbreData, 77); // the previous acquisition stays whole
    EXPECT_FALSE(b.acq.AcqFaite());
}

TEST(Acquisition, RefusedHeadersKeepThePreviousScaling)
{
    for (int cas = 0; cas < 2; ++cas) {
        Banc b(cas == 0 ? Model::OX2 : Model::MTX2);
        b.graphe.voie[1].increment = 0.5;
        sim::Faults f;
        (cas == 0 ? f.blockBadLength : f.mtxSizeZero) = true;
        b.Defauts(f);
        auto s = b.Etat();
        s.displayMode = "CH1";
        s.acquisitionMode = "SING";
        s.traceCatalogue = "INT1";
        s.triggerRunning = false;
        b.Regle(s);
        b.Acquiert();
        ASSERT_EQ(b.vue.messages.size(), 1) << cas;
        EXPECT_TRUE(b.vue.messages[0].startsWith("Lecture de CH1 abandonnée : "))
            << b.vue.messages[0].toStdString();
        EXPECT_EQ(b.graphe.voie[1].increment, 0.5);
    }
}

TEST(Acquisition, AHostRequestDuringAnAcquisitionWaitsForItsEnd)
{
    Banc b(Model::OX2, 57600);
    QTimer::singleShot(200, [&] { b.acq.DemandeHote(); });
    b.Acquiert();
    EXPECT_EQ(b.vue.redessins, 1);
    EXPECT_EQ(b.vue.envois, 0);
    for (int i = 0; i < 100 && b.vue.envois == 0; ++i) WaitMessage(QDeadlineTimer(100));
    EXPECT_EQ(b.vue.envois, 1);
}

// The time of day set back by a second once the first block was asked for
// (a clock corrected by the network, say) must not end its wait.
TEST(Acquisition, AClockSetBackDuringABlockDoesNotCutItShort)
{
    Banc b(Model::OX2, 57600);
    RegleHorlogeDuJour([] {
        static int lectures = 0;
        const double maintenant = QTime::currentTime().msecsSinceStartOfDay() / 86'400'000.0;
        return lectures++ == 0 ? maintenant : maintenant - 1.0 / 86400;
    });
    b.Acquiert();
    RegleHorlogeDuJour(nullptr);
    EXPECT_TRUE(b.vue.messages.isEmpty()) << b.vue.messages.join("|").toStdString();
    EXPECT_TRUE(b.acq.AcqFaite());
}

TEST(Acquisition, ALineLostDuringABlockIsReported)
{
    Banc b(Model::OX2, 9600);
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, [&] {
        if (b.vue.mouvements > 0) b.l.instrument.HangUp();
    });
    guet.start(20);
    b.Acquiert();
    EXPECT_EQ(b.vue.alerte, "Problème voie série sur COM1");
    EXPECT_TRUE(b.vue.alerteVisible);
    EXPECT_TRUE(b.vue.acquerirActif);
    EXPECT_TRUE(b.l.etat.OscilloNonBranche);
    EXPECT_FALSE(b.vue.stopVisible);
}

// An error of the serial component during a channel read that leaves the
// port open (a flow control the tty refuses, say): the instrument's
// keyboard is unlocked before the link is given up.
TEST(Acquisition, AnErrorOfThePortDuringABlockUnlocksTheKeyboard)
{
    Banc b(Model::OX2);
    b.CoupUnique();
    b.vue.surAide = [](const QString& aide) {
        if (aide.startsWith(u"Lecture de CH1"))
            throw EAPDException("Contrôle de flux refusé sur COM1");
    };
    const Log log = b.Acquiert();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "SYST:KLOCK OFF");
    EXPECT_FALSE(b.Etat().keyboardLocked);
    EXPECT_EQ(b.vue.alerte, "Problème voie série sur COM1");
    EXPECT_TRUE(b.vue.acquerirActif);
    EXPECT_TRUE(b.l.etat.OscilloNonBranche);
}

// A block that announces no samples ("#10", "#200") is a failed channel: the
// other channels keep their samples and their count.
TEST(Acquisition, AnEmptyBlockIsAFailedChannel)
{
    const struct {
        Model m;
        int chiffres;
        qint32 nbre;
    } cas[] = {{Model::OX2, 1, 2500},
               {Model::OX2, 2, 2500},
               {Model::MTX2, 1, 4999},
               {Model::OX6, 2, 2499}};
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << sim::ModelName(c.m) << " " << c.chiffres);
        Banc b(c.m);
        b.CoupUnique();
        sim::Faults f;
        f.blockChannel = 2;
        f.blockEmpty = c.chiffres;
        b.Defauts(f);
        b.graphe.voie[2].Valeur->at(0) = 1234;
        b.Acquiert();
        EXPECT_EQ(b.vue.messages, QStringList{"Bloc vide reçu pour CH2"});
        EXPECT_TRUE(b.graphe.Exportee(1));
        EXPECT_FALSE(b.graphe.Exportee(2));
        EXPECT_EQ(b.graphe.NbreData, c.nbre);
        EXPECT_EQ(b.graphe.NbreExporte(), c.nbre);
        EXPECT_EQ(b.graphe.voie[2].Valeur->at(0), 1234); // CH2 keeps its former trace
    }
}

namespace
{

// Runs action once, from the event loop, when the instrument has received
// commande.
struct SurCommande {
    SurCommande(Banc& b, std::string commande, std::function<void()> action)
    {
        QObject::connect(&guet, &QTimer::timeout, [&b, commande, action, this] {
            const Log log = b.l.instrument.Commands();
            if (fait || std::find(log.begin(), log.end(), commande) == log.end()) return;
            fait = true;
            action();
        });
        guet.start(5);
    }
    QTimer guet;
    bool fait = false;
};

sim::Faults Bavarde()
{
    sim::Faults f;
    f.babble = true;
    return f;
}

} // namespace

// An indefinite block ("#0") is given up as soon as it shows, not at the
// end of the time limit; its rest is let through and the next channel read.
TEST(Acquisition, AnIndefiniteBlockIsGivenUpAtOnce)
{
    Banc b(Model::OX2);
    b.CoupUnique();
    b.DefautBloc(1, &sim::Faults::blockIndefinite);
    QElapsedTimer t;
    t.start();
    b.Acquiert();
    EXPECT_LT(t.elapsed(), 4000);
    EXPECT_EQ(b.vue.messages, QStringList{"Lecture de CH1 abandonnée : Bloc de longueur indéfinie "
                                          "(« #0 »), que le programme ne sait pas lire"});
    EXPECT_FALSE(b.graphe.Exportee(1));
    EXPECT_TRUE(b.graphe.Exportee(2));
    EXPECT_EQ(b.graphe.NbreData, 2500);
}

// Junk instead of a block is told as junk. The line still talks when its
// time is up: the next channel is not asked for, and neither is anything
// else until the line is quiet.
TEST(Acquisition, JunkIsToldAsSuchAndALineStillTalkingIsNotAsked)
{
    Banc b(Model::OX2);
    b.CoupUnique();
    b.DefautBloc(1, &sim::Faults::blockSilent);
    SurCommande bavarde(b, "TRAC? S1", [&] { b.Defauts(Bavarde()); });
    Log log = b.Acquiert();
    ASSERT_EQ(b.vue.messages.size(), 1) << b.vue.messages.join("|").toStdString();
    EXPECT_TRUE(b.vue.messages[0].startsWith("Réponse illisible pour CH1 : "))
        << b.vue.messages[0].toStdString();
    EXPECT_TRUE(b.vue.messages[0].contains(" octets reçus en 5 secondes, sans bloc de données"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "TRAC? S2"), 0);

    // Still talking: the next acquisition asks nothing.
    log = b.Acquiert();
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(b.vue.messages.last(),
              "La ligne reçoit encore des octets d'une lecture abandonnée : rien n'est demandé "
              "à l'oscilloscope. Attendez qu'elle se taise, puis recommencez.");
    EXPECT_FALSE(b.graphe.Exportee(1));

    // Quiet again, the line is whole.
    b.Defauts({});
    b.vue.messages.clear();
    b.Acquiert();
    EXPECT_TRUE(b.vue.messages.isEmpty()) << b.vue.messages.join("|").toStdString();
    EXPECT_TRUE(b.graphe.Exportee(1));
    EXPECT_TRUE(b.graphe.Exportee(2));
}

// The rest of a block stopped during a pause of the instrument comes after
// the pause: it is taken then, and none of it is read as the next
// acquisition's replies or blocks.
TEST(Acquisition, TheRestOfAStoppedBlockNeverReachesTheNextAcquisition)
{
    Banc b(Model::OX2);
    b.CoupUnique("CH1");
    sim::Faults f;
    f.blockStallMs = 1200;
    b.Defauts(f);
    QTimer stop;
    QObject::connect(&stop, &QTimer::timeout, [&] {
        if (b.vue.mouvements > 0) b.l.canal.Arrete();
    });
    stop.start(5);
    b.Acquiert();
    stop.stop();
    EXPECT_EQ(b.vue.messages, QStringList{"Acquisition arrêtée par l'utilisateur"});

    b.Defauts({});
    b.CoupUnique();
    b.vue.messages.clear();
    b.Acquiert();
    EXPECT_TRUE(b.vue.messages.isEmpty()) << b.vue.messages.join("|").toStdString();
    ASSERT_TRUE(b.graphe.Exportee(1));
    ASSERT_TRUE(b.graphe.Exportee(2));
    EXPECT_EQ(b.graphe.NbreData, 2500);
    const std::vector<qint32> ch2(b.graphe.voie[2].Valeur->begin(),
                                  b.graphe.voie[2].Valeur->begin() + 2500);
    b.Acquiert(); // a clean one, for comparison
    EXPECT_EQ(ch2, std::vector<qint32>(b.graphe.voie[2].Valeur->begin(),
                                       b.graphe.voie[2].Valeur->begin() + 2500));
}

// The block's bytes are read with software flow control off, so its 0x11
// and 0x13 bytes stay samples; after the read it is back as the link's
// handshake has it.
TEST(Acquisition, SoftwareFlowControlIsOffForTheBlockAndBackAfter)
{
    const struct {
        ThandShake handShake;
        TSWFlowOptions apres;
    } cas[] = {{hXON, swfBoth}, {hNone, swfNone}, {hDTR, swfNone}};
    for (const auto& c : cas) {
        SCOPED_TRACE(int(c.handShake));
        Banc b(Model::OX2);
        b.CoupUnique();
        b.l.reglages.HandShake = c.handShake;
        b.l.port.SetSWFlowOptions(c.apres);
        std::vector<TSWFlowOptions> pendant;
        QTimer guet;
        QObject::connect(&guet, &QTimer::timeout, [&] {
            if (b.vue.stopVisible) pendant.push_back(b.l.port.SWFlowOptions());
        });
        guet.start(1);
        b.Acquiert();
        ASSERT_FALSE(pendant.empty());
        EXPECT_EQ(std::count(pendant.begin(), pendant.end(), swfNone), pendant.size());
        EXPECT_EQ(b.l.port.SWFlowOptions(), c.apres);
        EXPECT_TRUE(b.acq.AcqFaite());
    }
}
