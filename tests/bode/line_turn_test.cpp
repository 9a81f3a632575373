// The conversations that share the serial line, meeting two by two on a
// simulated MTX at 57 600 bit/s: the acquisition, the host's request, the
// frequency-response window's one-shot reading, its continuous-update tick
// and its record key. Whatever meets, the instrument's command log shows
// one conversation after the other, never one inside another, and each
// result is whole.

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "acquisition/acquisition_sequence.h"
#include "acquisition/recorded_view.h"
#include "bode/measurement_cycle.h"
#include "bode/silent_measure_view.h"
#include "platform/message_loop.h"
#include "util/decimal_separator.h"
#include "window_fixture.h"

using sim::Model;
using Log = std::vector<std::string>;

namespace
{

// The conversations of a command log, one letter for each stretch of it:
// M for the frequency-response window's readings, A for the acquisition.
// "MA" is a reading, then an acquisition, nothing of one inside the other.
std::string Tours(const Log& log)
{
    std::string tours;
    for (const std::string& c : log) {
        const char t = c.rfind("MEAS:", 0) == 0 ? 'M' : 'A';
        if (tours.empty() || tours.back() != t) tours += t;
    }
    return tours;
}

std::size_t Mesures(const Log& log)
{
    std::size_t n = 0;
    for (const std::string& c : log) n += c.rfind("MEAS:", 0) == 0;
    return n;
}

template <class Condition> bool Attend(Condition condition, int ms)
{
    const QDeadlineTimer fin(ms);
    while (!condition() && !fin.hasExpired()) WaitMessage(QDeadlineTimer(20));
    return condition();
}

// Calls action once, as soon as condition holds, from the event loop.
struct Guet {
    template <class Condition, class Action> Guet(Condition condition, Action action)
    {
        QObject::connect(&minuterie, &QTimer::timeout, [this, condition, action] {
            if (fait || !condition()) return;
            fait = true;
            action();
        });
        minuterie.start(5);
    }
    QTimer minuterie;
    bool fait = false;
};

// An acquisition on a simulated two-channel MTX, identified.
struct Acquisition {
    explicit Acquisition(SimLink& l) : lien(l)
    {
        lien.etat.OscilloNonBranche = false;
        oscillo.voie[3].Active = oscillo.voie[4].Active = false;
        vue.Suit(acq);
    }
    Log Commandes() const { return lien.instrument.Commands(); }
    // Two whole channels came in, nothing went wrong.
    void AttendEntiere() const
    {
        EXPECT_TRUE(acq.AcqFaite());
        EXPECT_EQ(oscillo.NbreData, 4999);
        EXPECT_TRUE(vue.messages.isEmpty()) << vue.messages.join("|").toStdString();
    }
    SimLink& lien;
    TgrapheOsc oscillo;
    VueEnregistree vue;
    TAcquisition acq{lien.port, lien.etat, lien.canal, lien.connexion, oscillo, vue};
};

// The acquisition and the measurement cycle on one line.
struct Ligne {
    Ligne() : lien(Model::MTX2)
    {
        SetDecimalSeparator(u'.');
        lien.Ouvre();
        graphe.voie[2].Active = true; // Vs, AC on input 2: it follows the frequency
        graphe.voie[2].NumVoie = 2;
    }
    ~Ligne() { SetDecimalSeparator(QChar()); }
    SimLink lien;
    Acquisition a{lien};
    Tgraphe graphe;
    VueMesureMuette vue;
    TCycleMesure cycle{lien.canal, lien.etat, graphe, vue};
};

struct SansConfig {
    SansConfig() { QFile::remove(ConfigProgramme()); }
    ~SansConfig() { QFile::remove(ConfigProgramme()); }
};

void Espace(QWidget* cible)
{
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(cible, &appui);
}

} // namespace

TEST(LigneSerie, ATickDuringAnAcquisitionIsSkipped)
{
    Ligne b;
    b.vue.continu = true;
    QTimer tick;
    int ticks = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        ++ticks;
        b.cycle.TimerTimer();
    });
    tick.start(200);
    b.a.acq.DemandeAcquisition();
    tick.stop();
    EXPECT_GT(ticks, 2);
    EXPECT_EQ(Tours(b.a.Commandes()), "A");
    b.a.AttendEntiere();
}

// The host's request and "Acquérir" wait for the reading to end.
TEST(LigneSerie, AnAcquisitionAskedForDuringAOneShotReadingRunsOnceItIsOver)
{
    const struct {
        const char* qui;
        void (TAcquisition::*demande)();
        int envois;
    } cas[] = {{"host", &TAcquisition::DemandeHote, 1},
               {"Acquérir", &TAcquisition::DemandeAcquisition, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.qui);
        Ligne b;
        QTimer::singleShot(30, [&] { (b.a.acq.*c.demande)(); });
        b.cycle.MesureEtEnregistre();
        ASSERT_TRUE(Attend([&] { return b.a.vue.envois + b.a.vue.redessins > 0; }, 30000));
        EXPECT_EQ(Tours(b.a.Commandes()), "MA");
        EXPECT_EQ(b.graphe.NbrePoints, 1);
        EXPECT_DOUBLE_EQ(b.graphe.voie[0].valeur[0], 1000);
        EXPECT_EQ(b.vue.echecs, 0);
        EXPECT_EQ(b.a.vue.envois, c.envois);
        b.a.AttendEntiere();
    }
}

// Space during continuous update stores the last complete tick: pressed
// while a tick has read the new frequency but not yet the output voltage,
// it waits for that tick's end and stores its values together.
TEST(LigneSerie, SpaceDuringATickRecordsThatWholeTick)
{
    Ligne b;
    b.vue.continu = true;
    b.cycle.TimerTimer();
    const double vs1kHz = b.graphe.voie[2].valeurCourante;
    sim::Circuit c = b.lien.instrument.GetCircuit();
    c.frequencyHz = 5000;
    b.lien.instrument.SetCircuit(c);
    sim::Faults lent; // each reply long enough to be pressed in the middle of
    lent.lateLineEndMs = 200;
    b.lien.instrument.SetFaults(lent);
    const Guet espace([&] { return Mesures(b.a.Commandes()) == 6; },
                      [&] { b.cycle.ActionEnregistre(); });
    b.cycle.TimerTimer();
    ASSERT_TRUE(espace.fait);
    ASSERT_TRUE(Attend([&] { return b.graphe.NbrePoints == 1; }, 1000));
    EXPECT_DOUBLE_EQ(b.graphe.voie[0].valeur[0], 5000);
    EXPECT_EQ(b.graphe.voie[2].valeur[0], b.graphe.voie[2].valeurCourante);
    EXPECT_NE(b.graphe.voie[2].valeur[0], vs1kHz);
    EXPECT_EQ(Mesures(b.a.Commandes()), 6u) << "recording reads nothing";
}

TEST(LigneSerie, SpaceDuringAnAcquisitionNeitherBreaksItNorRecords)
{
    const SansConfig sans;
    FenetreBode f(Model::MTX2);
    Acquisition a(f.lien);
    f->show();
    bool desactive = false;
    QTimer::singleShot(500, [&] {
        desactive = !f->EnregistreBtn->isEnabled();
        Espace(f->EnregistreEdit);
    });
    a.acq.DemandeAcquisition();
    WaitMessage(QDeadlineTimer(100));
    EXPECT_TRUE(desactive) << "the record button is off while the acquisition holds the line";
    EXPECT_TRUE(f->EnregistreBtn->isEnabled());
    EXPECT_EQ(Tours(a.Commandes()), "A");
    EXPECT_EQ(f->graphe.NbrePoints, 0);
    a.AttendEntiere();
}

// During continuous update Space stores the last tick, which needs no line:
// pressed while the host's acquisition holds it, each press records a point
// at once, and the acquisition goes on whole, with no reading inside it.
TEST(LigneSerie, SpaceDuringAHostAcquisitionRecordsTheLastTickAtOnce)
{
    const SansConfig sans;
    FenetreBode f(Model::MTX2);
    f.lien.instrument.SetBaud(500000); // the acquisition in well under a second
    Acquisition a(f.lien);
    f->show();
    f->MesureCB->setChecked(true);
    ASSERT_TRUE(
        Attend([&] { return Mesures(a.Commandes()) == 2 && f.lien.canal.Tour.Libre(); }, 3000));
    const double frequence = f->graphe.voie[0].valeurCourante;
    const double entree = f->graphe.voie[1].valeurCourante;
    ASSERT_FALSE(f->graphe.ErreurLecture);

    bool actif = false;
    int pendant = -1;
    const Guet espace([&] { return f.lien.canal.Tour.Longue(); },
                      [&] {
                          actif = f->EnregistreBtn->isEnabled();
                          for (int i = 0; i < 3; ++i) Espace(f->EnregistreEdit);
                          pendant = f->graphe.NbrePoints;
                      });
    a.acq.DemandeHote();
    ASSERT_TRUE(espace.fait);
    EXPECT_TRUE(actif) << "the record button stays on";
    EXPECT_EQ(pendant, 3) << "each press recorded while the acquisition held the line";
    ASSERT_EQ(f->graphe.NbrePoints, 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_DOUBLE_EQ(f->graphe.voie[0].valeur[p], frequence);
        EXPECT_DOUBLE_EQ(f->graphe.voie[1].valeur[p], entree);
    }
    EXPECT_EQ(Tours(a.Commandes()), "MA");
    EXPECT_EQ(a.vue.envois, 1);
    a.AttendEntiere();
}

// Continuous update on and a host request (three, in fact): one acquisition
// runs between two ticks, whole and in its normal time, and the ticks come
// back after it.
TEST(LigneSerie, AHostRequestDuringContinuousUpdateGetsAWholeFreshTable)
{
    const SansConfig sans;
    FenetreBode f(Model::MTX2);
    Acquisition a(f.lien);
    f->show();
    f->MesureCB->setChecked(true);
    ASSERT_TRUE(f->Timer->isActive());
    const Guet hote([&] { return Mesures(a.Commandes()) > 0; },
                    [&] {
                        for (int i = 0; i < 3; ++i) a.acq.DemandeHote();
                    });
    ASSERT_TRUE(Attend([&] { return a.vue.envois > 0; }, 60000));
    const std::size_t apres = Mesures(a.Commandes());
    ASSERT_TRUE(Attend([&] { return Mesures(a.Commandes()) > apres; }, 3000));
    WaitMessage(QDeadlineTimer(500));
    const std::string tours = Tours(a.Commandes());
    EXPECT_EQ(tours, "MAM");
    EXPECT_EQ(a.vue.envois, 1);
    a.AttendEntiere();
    EXPECT_FALSE(f->LabelErreur->isVisible());
}
