// The "Multimètre"'s automatic sweep on the simulated pair: the scope (MTX,
// 57 600 bit/s) whose circuit follows a simulated scpi generator, driven
// from the "Balayage" button and its dialog as a user would.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "acquisition/acquisition_sequence.h"
#include "acquisition/recorded_view.h"
#include "bode/ui/bode_window.h"
#include "bode/ui/radio_group.h"
#include "bode/ui/sweep_dialog.h"
#include "platform/ini_file.h"
#include "platform/message_loop.h"
#include "sim/generator_simulator.h"
#include "support/separator_guard.h"
#include "support/test_env.h"
#include "window_fixture.h"

using sim::Model;

namespace
{

// The RC low-pass of the simulated circuit (1 kΩ, 100 nF).
double Gain(double f)
{
    return 1 / std::sqrt(1 + std::pow(2 * M_PI * f * 1e-4, 2));
}

// The state of the window's controls while the sweep ran.
struct Etat {
    bool enregistre, sauve, charge, stop, balayage, timer;
    QString statut;
};

// The window on the simulated pair, Ve and Vs measured, the generator
// offered as the demo offers it; a plan of six points from 300 Hz to 3 kHz.
struct Banc {
    Banc() : generateur(sim::GeneratorFamily::Scpi)
    {
        QFile::remove(ConfigProgramme());
        QFile::remove(SettingsFilePath());
        generateur.Start();
        f.lien.instrument.ConnectGenerator(generateur.Signal(), 0, true);
        f.lien.etat.OscilloNonBranche = false;
        Tgraphe& g = f->graphe;
        g.voie[2].Active = true; // Vs
        g.voie[2].NumVoie = 2;
        f->AfficheVoies();
        TReglagesGenerateur r;
        r.port = QString::fromStdString(generateur.TtyPath());
        r.vitesse = 115200;
        f->GenerateurDuLancement = r;
        f->show();
    }
    ~Banc() { f->close(); }

    // "Balayage", the dialog filled as a user would, then "OK": the sweep
    // runs before this returns.
    void Balaye(const std::function<void(TBalayageDlg&)>& remplit = {})
    {
        refus.clear();
        QTimer::singleShot(0, [this, remplit] {
            TBalayageDlg& d = *f->BalayageDlg;
            d.EditDe->setText(QStringLiteral("300 Hz"));
            d.EditA->setText(QStringLiteral("3k"));
            d.ParDecadeRG->SetItemIndex(0); // 5 a decade
            d.EditAmplitude->setText(QStringLiteral("2"));
            d.StabilisationSpin->setValue(20);
            if (remplit) remplit(d);
            d.OKBtn->click();
            if (d.isVisible()) {
                refus = d.ErreurL->text();
                d.reject();
            }
        });
        f->BalayageBtnClick();
    }

    // Calls action once, from the event loop, as soon as the status says
    // the sweep is at point n.
    void AuPoint(int n, std::function<void()> action)
    {
        const QString debut = QStringLiteral("Point %1/").arg(n);
        QObject::connect(&guet, &QTimer::timeout, [this, debut, action] {
            if (fait || !f->Panels[4]->text().startsWith(debut)) return;
            fait = true;
            action();
        });
        guet.start(2);
    }

    Etat Releve()
    {
        return {f->EnregistreBtn->isEnabled(),
                f->SauveConfigBtn->isEnabled(),
                f->ChargeConfigBtn->isEnabled(),
                f->StopBtn->isEnabled(),
                f->BalayageBtn->isEnabled(),
                f->Timer->isActive(),
                f->Panels[4]->text()};
    }

    FenetreBode f{Model::MTX2};
    sim::GeneratorSimulator generateur;
    QTimer guet;
    bool fait = false;
    QString refus;
};

} // namespace

TEST(BalayageAutomatique, RecordsEachPointAsSpaceDoesWithTheButtonsOfASweep)
{
    const SeparateurImpose virgule(u',');
    Banc b;
    b.f->MesureCB->setChecked(true); // continuous update, paused by the sweep
    ASSERT_TRUE(b.f->Timer->isActive());
    // The Bode diagram, open beside it, follows the points as they come.
    b.f->BodeBtnClick();
    ASSERT_TRUE(b.f->BodeForm);
    Etat pendant{};
    std::size_t pointsDuDiagramme = 0;
    b.AuPoint(3, [&] {
        pendant = b.Releve();
        pointsDuDiagramme = b.f->BodeForm->Diagramme().reponse.points.size();
    });
    std::vector<bool> longues;
    QObject::connect(&b.f.lien.canal.Tour, &TTourLigne::LigneLongue,
                     [&](bool longue) { longues.push_back(longue); });
    // A generator whose clock runs 0.2 % fast: what is recorded is what the
    // scope measured, not what was asked for.
    sim::GeneratorFaults horloge;
    horloge.clockFactor = 1.002;
    b.generateur.SetFaults(horloge);
    b.Balaye();

    ASSERT_TRUE(b.fait);
    EXPECT_FALSE(pendant.enregistre);
    EXPECT_FALSE(pendant.sauve);
    EXPECT_FALSE(pendant.charge);
    EXPECT_TRUE(pendant.stop);
    EXPECT_FALSE(pendant.balayage);
    EXPECT_FALSE(pendant.timer) << "no continuous update during the sweep";
    EXPECT_EQ(pendant.statut, "Point 3/6 : f = 753,6 Hz");
    EXPECT_TRUE(b.f.messages.isEmpty()) << b.f.messages.join('|').toStdString();

    // Six points, each the scope's own reading of the generator's frequency.
    Tgraphe& g = b.f->graphe;
    ASSERT_EQ(g.NbrePoints, 6);
    const std::vector<double> voulues = TPlanBalayage{300, 3000, 5, 2, 20}.Frequences();
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(voulues[i]);
        EXPECT_NEAR(g.voie[0].valeur[i], 1.002 * voulues[i], 3e-4 * voulues[i]);
        EXPECT_NEAR(g.voie[1].valeur[i], 1 / std::sqrt(2.0), 1e-3); // 2 Vpp
        EXPECT_NEAR(g.voie[2].valeur[i] / g.voie[1].valeur[i], Gain(voulues[i]), 2e-3);
    }
    EXPECT_FALSE(b.f->dataSaved);
    EXPECT_EQ(b.f->Panels[4]->text(), "Balayage terminé : 6 points enregistrés");
    EXPECT_EQ(b.generateur.Setting().amplitudeVpp, 2);
    EXPECT_EQ(pointsDuDiagramme, 2u) << "at point 3, the two recorded before it";
    EXPECT_EQ(b.f->BodeForm->Diagramme().reponse.points.size(), 6u);

    // Afterwards the window is as it was, continuous update back on.
    const Etat apres = b.Releve();
    EXPECT_TRUE(apres.enregistre);
    EXPECT_TRUE(apres.sauve);
    EXPECT_TRUE(apres.charge);
    EXPECT_FALSE(apres.stop);
    EXPECT_TRUE(apres.balayage);
    EXPECT_TRUE(apres.timer);
    EXPECT_TRUE(b.f->MesureCB->isChecked());
    // The sweep held the line as one long conversation.
    EXPECT_EQ(longues, (std::vector<bool>{true, false}));
}

TEST(BalayageAutomatique, StopEndsTheSweepWithTheWholePointsOnly)
{
    Banc b;
    b.AuPoint(3, [&] { b.f->StopBtn->click(); });
    b.Balaye();
    ASSERT_TRUE(b.fait);
    EXPECT_EQ(b.f->graphe.NbrePoints, 2);
    EXPECT_EQ(b.f->Panels[4]->text(), "Balayage arrêté : 2 points enregistrés");
    // The third frequency went out before Stop; the generator keeps it.
    const QDeadlineTimer fin(2000);
    while (std::fabs(b.generateur.Setting().frequencyHz - 753.6) > 0.1 && !fin.hasExpired())
        WaitMessage(QDeadlineTimer(10));
    EXPECT_NEAR(b.generateur.Setting().frequencyHz, 753.6, 0.1);
    EXPECT_FALSE(b.f->StopBtn->isEnabled());
    EXPECT_TRUE(b.f->EnregistreBtn->isEnabled());
    EXPECT_TRUE(b.f.messages.isEmpty());
}

// A point that fails twice is left out and said in the status and a box, as
// the status line's next tick would not keep it: here Ve on CH3 of a
// two-channel scope, which does not answer. Without a scope nothing starts.
TEST(BalayageAutomatique, AFailedPointAndAMissingScopeAreSaid)
{
    const SeparateurImpose virgule(u',');
    Banc b;
    b.f->graphe.voie[1].NumVoie = 3;
    b.Balaye([](TBalayageDlg& d) {
        d.EditDe->setText(QStringLiteral("1k"));
        d.EditA->setText(QStringLiteral("1k"));
        d.StabilisationSpin->setValue(0);
    });
    const QString attendu = QString::fromUtf8(
        "Balayage terminé : 0 point enregistré, non enregistrés : 1 kHz (l'oscilloscope ne "
        "répond pas à « MEAS:AC? INT3 »)");
    EXPECT_EQ(b.f->graphe.NbrePoints, 0);
    EXPECT_EQ(b.f->Panels[4]->text(), attendu);
    EXPECT_EQ(b.f.messages, QStringList{attendu});

    b.f.messages.clear();
    b.f.lien.etat.OscilloNonBranche = true;
    b.generateur.ClearCommands();
    b.Balaye();
    EXPECT_EQ(b.f.messages, QStringList{"Balayage impossible : aucun oscilloscope ne répond"});
    EXPECT_TRUE(b.generateur.Commands().empty());
}

// The host's request (GETDATA, as the command server hands it to the
// acquisition) in the middle of a sweep runs between two points, whole, and
// the sweep goes on after it.
TEST(BalayageAutomatique, AHostRequestIsServedBetweenTwoPoints)
{
    Banc b;
    b.f.lien.instrument.SetBaud(500000); // the acquisition in well under a second
    TgrapheOsc oscillo;
    oscillo.voie[3].Active = oscillo.voie[4].Active = false;
    VueEnregistree vue;
    TAcquisition acq(b.f.lien.port, b.f.lien.etat, b.f.lien.canal, b.f.lien.connexion, oscillo,
                     vue);
    vue.Suit(acq);
    b.AuPoint(3, [&] { acq.DemandeHote(); });
    b.Balaye();

    ASSERT_TRUE(b.fait);
    EXPECT_EQ(vue.envois, 1);
    EXPECT_TRUE(acq.AcqFaite());
    EXPECT_TRUE(vue.messages.isEmpty()) << vue.messages.join('|').toStdString();
    EXPECT_EQ(b.f->graphe.NbrePoints, 6);
    EXPECT_EQ(b.f->Panels[4]->text(), "Balayage terminé : 6 points enregistrés");
    // The scope heard the sweep's readings, the acquisition, then the rest:
    // no reading inside the acquisition.
    std::string tours;
    for (const std::string& c : b.f.lien.instrument.Commands()) {
        const char t = c.rfind("MEAS:", 0) == 0 ? 'M' : 'A';
        if (tours.empty() || tours.back() != t) tours += t;
    }
    EXPECT_EQ(tours, "MAM");
}

TEST(BalayageAutomatique, APlanPastTheTableIsRefusedInTheDialogAndNothingIsSent)
{
    Banc b;
    b.f->graphe.NbrePoints = 251; // six more would pass the 256
    b.Balaye();
    EXPECT_EQ(b.refus, "Le balayage compte 6 points et 251 sont déjà enregistrés : le tableau "
                       "en garde 256 au plus");
    b.f->graphe.NbrePoints = 0;
    b.Balaye([](TBalayageDlg& d) {
        d.EditDe->setText(QStringLiteral("1"));
        d.EditA->setText(QStringLiteral("100T"));
        d.ParDecadeRG->SetItemIndex(2); // 20 a decade
    });
    EXPECT_EQ(b.refus, "Le balayage compte 281 points : le tableau en garde 256 au plus");
    b.Balaye([](TBalayageDlg& d) { d.EditA->setText(QStringLiteral("beaucoup")); });
    EXPECT_EQ(b.refus, "À : nombre illisible");
    EXPECT_EQ(b.f->graphe.NbrePoints, 0);
    EXPECT_TRUE(b.generateur.Commands().empty());
}

// The dialog's settings come back at the next run from kovalt.ini, and the
// run's own generator does not replace the user's.
TEST(BalayageAutomatique, TheDialogsSettingsAreKeptButNotTheRunsGenerator)
{
    const SeparateurImpose point(u'.');
    Banc b;
    TReglagesGenerateur mien;
    mien.famille = fgFeeltech;
    mien.port = QStringLiteral("COM7");
    mien.vitesse = 115200;
    EcritReglagesGenerateur(mien);
    b.Balaye([](TBalayageDlg& d) {
        d.EditDe->setText(QStringLiteral("1,5 kHz"));
        d.EditA->setText(QStringLiteral("2,5k"));
        d.ParDecadeRG->SetItemIndex(1);
        d.EditAmplitude->setText(QStringLiteral("500m"));
        d.StabilisationSpin->setValue(30);
    });
    TReglagesGenerateur lus = LitReglagesGenerateur();
    EXPECT_EQ(lus.famille, fgFeeltech);
    EXPECT_EQ(lus.port, "COM7");
    EXPECT_EQ(lus.plan.de, 1500);
    EXPECT_EQ(lus.plan.a, 2500);
    EXPECT_EQ(lus.plan.parDecade, 10);
    EXPECT_EQ(lus.plan.amplitude, 0.5);
    EXPECT_EQ(lus.plan.stabilisationMs, 30);
    EXPECT_EQ(b.generateur.Setting().amplitudeVpp, 0.5);

    // Another generator typed in the dialog is the user's: it is kept.
    b.f->GenerateurDuLancement.reset();
    QTimer::singleShot(0, [&] {
        TBalayageDlg& d = *b.f->BalayageDlg;
        EXPECT_EQ(d.PortCB->currentText(), "COM7");
        EXPECT_EQ(d.EditDe->text(), "1.5 kHz");
        d.PortCB->setCurrentText(QStringLiteral("tcp://[::1]:5025"));
        d.reject();
    });
    b.f->BalayageBtnClick();
    lus = LitReglagesGenerateur();
    EXPECT_EQ(lus.port, "COM7") << "Abandon keeps nothing";

    // A hand-edited file: a comma, an unknown family, a missing key.
    testenv::WriteFile(SettingsFilePath(), "[Generateur]\r\nFamille=hp\r\nDe=12,5\r\n"
                                           "Stabilisation=x\r\n");
    lus = LitReglagesGenerateur();
    EXPECT_EQ(lus.famille, fgScpi);
    EXPECT_EQ(lus.plan.de, 12.5);
    EXPECT_EQ(lus.plan.a, 10000);
    EXPECT_EQ(lus.plan.stabilisationMs, 200);
}

// "Tester" shows what the generator answers to its identification, and says
// in French why when it cannot; the dialog stays open either way.
TEST(BalayageAutomatique, TesterIdentifiesTheGeneratorOrSaysWhyNot)
{
    Banc b;
    QString identite, absent;
    QTimer::singleShot(0, [&] {
        TBalayageDlg& d = *b.f->BalayageDlg;
        d.TesterBtn->click();
        identite = d.IdentiteL->text();
        d.PortCB->setCurrentText(QStringLiteral("/dev/kovalt-absent"));
        d.TesterBtn->click();
        absent = d.ErreurL->text();
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    b.f->BalayageBtnClick();
    EXPECT_EQ(identite, QString::fromStdString(b.generateur.Identity()));
    EXPECT_EQ(absent, "Ouverture impossible de /dev/kovalt-absent : périphérique absent");
    EXPECT_EQ(b.f->graphe.NbrePoints, 0);
}
