/*
 * Runs whole sweeps through TBalayage between a simulated generator and a simulated scope that
 * measures an RC low-pass fed by that generator. For a point, the sweep sets the frequency, waits,
 * has the view read the scope, then has it record the point or note the failure. The view here
 * keeps these calls for the checks. Tests steer a sweep by altering what Lit returns, by giving
 * the generator a fault or by calling Arrete, then compare the returned issue with what the view
 * and the generator hold.
 */
#include <QTimer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "gen/sweep_runner.h"
#include "generator_pair.h"
#include "support/separator_guard.h"
#include "support/sim_link.h"

namespace
{

// The RC low-pass of the simulated circuit (1 kΩ, 100 nF).
double Gain(double f)
{
    // 1e-4 s is R × C, 1000 × 100e-9. At 1000 Hz the term is 0.628, which gives a gain of 0.847.
    return 1 / std::sqrt(1 + std::pow(2 * M_PI * f * 1e-4, 2));
}

// One recorded point: the sweep's description of it beside what the scope measured.
struct Point {
    TPointBalayage p;
    double frequenceMesuree;
    double ve, vs;
};

// The window as the sweep sees it: a reading of the input's frequency and
// of both RMS voltages through the scope's command channel, recorded here.
struct VueBalayageEnregistree : TVueBalayage {
    explicit VueBalayageEnregistree(TCanalCommande& c) : canal(c) {}

    void Progression(const TPointBalayage& p) override { progressions.push_back(p); }
    TLectureBalayage Lit(const TPointBalayage& p) override
    {
        // Counts attempts, so a reading taken again counts twice while the point is recorded once
        // at most.
        ++lectures;
        // Kept for Enregistre, which stores this reading and not its own argument: the sweep must
        // record a point before it reads the next.
        derniere = {p, canal.GetFloat("MEAS:FREQ? INT1", "Hz"),
                    canal.GetFloat("MEAS:AC? INT1", "V"), canal.GetFloat("MEAS:AC? INT2", "V")};
        TLectureBalayage l;
        l.reussie = !std::isnan(derniere.frequenceMesuree) && !std::isnan(derniere.vs);
        if (!l.reussie) l.raison = QStringLiteral("Moins de deux périodes ?");
        // The hook has the last word on success, but the measurement is already in derniere and
        // stays as the scope gave it.
        return surLecture ? surLecture(p, l) : l;
    }
    void Enregistre(const TPointBalayage&) override { points.push_back(derniere); }
    void PointEchoue(const TPointBalayage& p, const QString& raison) override
    {
        echecs.push_back({p, raison});
    }

    TCanalCommande& canal;
    std::function<TLectureBalayage(const TPointBalayage&, TLectureBalayage)> surLecture;
    std::vector<TPointBalayage> progressions;
    std::vector<Point> points;
    std::vector<TEchecPoint> echecs;
    Point derniere{};
    int lectures = 0;
};

// The simulated scope (MTX, 57 600 bit/s) whose circuit the simulated
// generator drives, seen lagMs after each change.
struct Banc {
    // The short 300 ms delay keeps the cases with a silent generator quick.
    explicit Banc(int lagMs, TNomFamilleGen famille = fgScpi) : generateur(famille, 300)
    {
        scope.instrument.ConnectGenerator(generateur.sim.Signal(), lagMs);
        scope.Ouvre();
    }
    TIssueBalayage Execute(const TPlanBalayage& plan, int deja = 0)
    {
        return balayage.Execute(plan, deja);
    }

    // The order of these members matters: the view refers to the scope's channel, and the sweep to
    // the generator and the view, so each is built after what it uses and destroyed before it.
    SimLink scope{sim::Model::MTX2};
    GenerateurSimule generateur;
    VueBalayageEnregistree vue{scope.canal};
    TBalayage balayage{*generateur.generateur, vue};
};

// 100 Hz to 1 kHz, five points a decade: 100, 158.5, 251.2, 398.1, 631, 1000 Hz.
TPlanBalayage Plan(int stabilisationMs)
{
    TPlanBalayage p;
    p.de = 100;
    p.a = 1000;
    p.parDecade = 5;
    p.amplitude = 2;
    p.stabilisationMs = stabilisationMs;
    return p;
}

} // namespace

TEST(Balayage, RecordsEachPointOnceTheScopeSeesTheNewFrequency)
{
    // The scope sees each change 150 ms late; the settling wait is longer.
    Banc banc(150);
    const TIssueBalayage issue = banc.Execute(Plan(200));
    EXPECT_EQ(issue.fin, fbTermine);
    EXPECT_EQ(issue.identite, QString::fromStdString(banc.generateur.sim.Identity()));
    EXPECT_EQ(issue.enregistres, 6);
    ASSERT_EQ(banc.vue.points.size(), 6u);
    for (const Point& pt : banc.vue.points) {
        SCOPED_TRACE(pt.p.frequence);
        // Neighbouring points differ by a factor of 1.585, so a reading of the previous frequency
        // falls far outside this 0.1 %.
        EXPECT_NEAR(pt.frequenceMesuree, pt.p.frequenceGenerateur, 1e-3 * pt.p.frequence);
        // 2 Vpp is a 1 V peak, hence 0.707 V RMS for a sine.
        EXPECT_NEAR(pt.ve, 1 / std::sqrt(2.0), 1e-3); // 2 Vpp
        EXPECT_NEAR(pt.vs / pt.ve, Gain(pt.p.frequence), 2e-3);
    }
    EXPECT_EQ(banc.vue.points.back().p.frequenceGenerateur, 1000);
    EXPECT_EQ(banc.vue.progressions.size(), 6u);
    EXPECT_EQ(banc.generateur.sim.Setting().frequencyHz, 1000); // kept at the end

    // Without the wait the same scope reads the frequency before.
    Banc presse(150);
    presse.Execute(Plan(0));
    ASSERT_EQ(presse.vue.points.size(), 6u);
    // With no settling time AttenteMs still gives ten periods, but at 398.1 Hz that is about 25
    // ms, well under the 150 ms lag.
    EXPECT_NE(presse.vue.points[3].frequenceMesuree, presse.vue.points[3].p.frequenceGenerateur);
}

TEST(Balayage, TakesAFailedReadingAgainOnceAndRecordsNothingForAPointThatFailsTwice)
{
    Banc banc(0);
    int essaisDuDeuxieme = 0;
    banc.vue.surLecture = [&](const TPointBalayage& p, TLectureBalayage l) {
        // Point 2 fails on its first attempt alone; the counter moves only for that point, as &&
        // stops at the first false test.
        if (p.numero == 2 && ++essaisDuDeuxieme == 1) l.reussie = false;
        // Point 3 fails at both attempts, and the reason given here must reach the message.
        if (p.numero == 3) l = {false, QStringLiteral("CH2 saturée ?")};
        return l;
    };
    const TIssueBalayage issue = banc.Execute(Plan(20));
    EXPECT_EQ(issue.fin, fbTermine);
    EXPECT_EQ(issue.enregistres, 5);
    EXPECT_EQ(banc.vue.points.size(), 5u);
    // Points 1, 4, 5 and 6 are read once, points 2 and 3 twice: 4 + 4 = 8.
    EXPECT_EQ(banc.vue.lectures, 8);
    ASSERT_EQ(issue.echoues.size(), 1u);
    ASSERT_EQ(banc.vue.echecs.size(), 1u);
    EXPECT_EQ(issue.echoues[0].point.numero, 3);
    const SeparateurImpose virgule(u',');
    EXPECT_EQ(TexteEchec(issue.echoues[0]),
              "Point 3/6 (f = 251,2 Hz) non enregistré : CH2 saturée ?");
    // Index 4 is still point 5 after two retries: taking a reading again does not announce the
    // point again.
    EXPECT_EQ(TexteProgression(banc.vue.progressions[4]), "Point 5/6 : f = 631 Hz");
}

TEST(Balayage, AGeneratorThatFailsStopsTheSweepAndWhatWasRecordedStays)
{
    const SeparateurImpose point(u'.');
    struct Cas {
        const char* nom;
        std::function<void(Banc&)> prepare;
        int enregistres;
        const char* message;
    };
    const Cas cas[] = {
        {"refuse",
         [](Banc& b) {
             sim::GeneratorFaults f;
             // The threshold lies between point 4 (398.1 Hz) and point 5 (631 Hz), so four points
             // are recorded before the refusal.
             f.refuseFromHz = 500;
             b.generateur.Defauts(f);
         },
         4, "Le générateur scpi sur %1 refuse « FREQ 630.9573445 » : -222,\"Data out of range\""},
        {"silent after two points",
         [](Banc& b) {
             b.vue.surLecture = [&b](const TPointBalayage& p, TLectureBalayage l) {
                 sim::GeneratorFaults muet;
                 muet.silent = true;
                 // Set while point 2 is being read, after its frequency was checked: point 2 is
                 // still recorded, and point 3 meets the silence.
                 if (p.numero == 2) b.generateur.Defauts(muet);
                 return l;
             };
         },
         2, "Le générateur scpi sur %1 ne répond pas à « SYST:ERR? » (0.3 s)"},
        {"another value read back after three points",
         [](Banc& b) {
             b.vue.surLecture = [&b](const TPointBalayage& p, TLectureBalayage l) {
                 sim::GeneratorFaults autre;
                 // At point 4, 398.1071706 Hz × 1.01 is read back as 402.0882423 Hz.
                 autre.readBackFactor = 1.01;
                 if (p.numero == 3) b.generateur.Defauts(autre);
                 return l;
             };
         },
         3,
         "Le générateur scpi sur %1 est à 402.0882423 Hz au lieu de 398.1071706 Hz après « FREQ "
         "398.1071706 »"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Banc banc(0);
        c.prepare(banc);
        const TIssueBalayage issue = banc.Execute(Plan(20));
        EXPECT_EQ(issue.fin, fbErreur);
        // The generator's exception does not leave Execute: its text comes back in the issue.
        EXPECT_EQ(issue.message,
                  QString::fromUtf8(c.message).arg(banc.generateur.Adresse().chemin));
        EXPECT_EQ(issue.enregistres, c.enregistres);
        EXPECT_EQ(banc.vue.points.size(), static_cast<std::size_t>(c.enregistres));
        EXPECT_EQ(banc.vue.lectures, c.enregistres); // the failed point is not read
    }
}

TEST(Balayage, StopEndsTheSweepAfterTheExchangeInProgressWithNoHalfPoint)
{
    Banc banc(0);
    banc.vue.surLecture = [&](const TPointBalayage& p, TLectureBalayage l) {
        // Point 3 has been read successfully by now, yet the stop drops it: it is neither recorded
        // nor listed as failed.
        if (p.numero == 3) banc.balayage.Arrete();
        return l;
    };
    TIssueBalayage issue = banc.Execute(Plan(20));
    EXPECT_EQ(issue.fin, fbArrete);
    EXPECT_TRUE(issue.message.isEmpty());
    EXPECT_EQ(issue.enregistres, 2);
    EXPECT_EQ(banc.vue.points.size(), 2u);
    EXPECT_TRUE(banc.vue.echecs.empty());
    // The generator keeps the third frequency, and hears nothing after its check.
    EXPECT_NEAR(banc.generateur.sim.Setting().frequencyHz, banc.vue.progressions[2].frequence,
                1e-6);
    EXPECT_EQ(banc.generateur.sim.Commands().back(), "FREQ?");

    // Stop during a long settling wait ends it at once.
    banc.vue.surLecture = nullptr;
    // The plan waits 10 s at each point, so ending within 1.5 s shows that the wait itself was
    // interrupted.
    QTimer::singleShot(200, [&] { banc.balayage.Arrete(); });
    const auto debut = std::chrono::steady_clock::now();
    issue = banc.Execute(Plan(10'000));
    EXPECT_EQ(issue.fin, fbArrete);
    EXPECT_LT(MsDepuis(debut), 1500);
    EXPECT_EQ(issue.enregistres, 0);
}

TEST(Balayage, APlanPastTheTablesLimitIsRefusedBeforeAnythingIsSent)
{
    Banc banc(0);
    TPlanBalayage p = Plan(20);
    // Ten decades of 50 steps make 501 points.
    p.de = 1;
    p.a = 1e10;
    p.parDecade = 50;
    TIssueBalayage issue = banc.Execute(p);
    EXPECT_EQ(issue.fin, fbRefuse);
    EXPECT_EQ(issue.message, "Le balayage compte 501 points : le tableau en garde 256 au plus");
    // Six points fit beside 250, not beside 251.
    EXPECT_EQ(banc.Execute(Plan(20), 251).fin, fbRefuse);
    // The plan is judged before the line is opened, so a refusal leaves the generator untouched.
    EXPECT_FALSE(banc.generateur.generateur->Ouvert());
    EXPECT_FALSE(banc.balayage.EnCours());
    // Nor is a frequency the family cannot write sent.
    TGenerateur feeltech(fgFeeltech, banc.generateur.Adresse());
    TBalayage balayageFeeltech(feeltech, banc.vue);
    // One point a decade makes 11 points, which fit the table; what is refused now is 1e10 Hz,
    // beyond the family's 100 MHz.
    p.parDecade = 1;
    issue = balayageFeeltech.Execute(p);
    EXPECT_EQ(issue.fin, fbRefuse);
    EXPECT_EQ(issue.message, "Le générateur feeltech ne règle pas de fréquence au-delà de 100 MHz");
    EXPECT_FALSE(feeltech.Ouvert());
    EXPECT_TRUE(banc.generateur.sim.Commands().empty());
    EXPECT_TRUE(banc.vue.progressions.empty());
}
