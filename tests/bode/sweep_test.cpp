/*
 * Runs the recording window against a simulated low-pass filter, from the instrument's readings to
 * the saved file. Prepare sets up output and phase channels beside the input, and the simulator's
 * sweep supplies the frequencies. One test records point by point and compares every point with
 * the filter's formulas before reading the file back; the other lets the timer measure and records
 * what it last showed.
 */
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

#include "platform/message_loop.h"
#include "support/test_env.h"
#include "util/decimal_separator.h"
#include "window_fixture.h"

using sim::Model;

namespace
{

// Output and phase of the RC low-pass of the simulator (1 kΩ, 100 nF).
double Gain(double f)
{
    // The 1e-4 is RC in seconds, 1000 × 1e-7. At 1 kHz the product 2πfRC is 0.628, which gives a
    // gain of about 0.847.
    return 1 / std::sqrt(1 + std::pow(2 * M_PI * f * 1e-4, 2));
}
double Phase(double f)
{
    // Negative because the output lags; at 1 kHz this is about -32.1 degrees.
    return -std::atan(2 * M_PI * f * 1e-4) * 180 / M_PI;
}

void Prepare(TMultimetreForm& f)
{
    Tgraphe& g = f.graphe;
    g.voie[2].Active = true; // Vs, the filter's output
    g.voie[2].NumVoie = 2;
    g.voie[3].Active = true; // the output's phase against the input
    g.voie[3].NumVoie = 2;
    g.voie[3].NumVoieRef = 1;
    g.voie[3].Commentaire = "déphasage";
    // Comes last, so the panels show the channels as just set.
    f.AfficheVoies();
}

} // namespace

TEST(BalayageBode, RecordsASweepPointByPointAndSavesItSorted)
{
    QFile::remove(ConfigProgramme());
    SetDecimalSeparator(u'.');
    FenetreBode f(Model::MTX2);
    // Deliberately out of order, so that sorting on save can be told apart from the order of
    // recording.
    const std::vector<double> frequences = {1000, 100, 10000, 200, 5000, 500, 2000};
    f.lien.instrument.SetSweep(sim::Sweep{frequences, 0});
    Prepare(*f);
    f->show();
    for (std::size_t i = 0; i < frequences.size(); ++i) f->EnregistreBtnClick();
    ASSERT_EQ(f->graphe.NbrePoints, 7);
    EXPECT_TRUE(f.messages.isEmpty());
    // Seven points are past the 6 that the exports need.
    EXPECT_TRUE(f->ClipSaveBtn->isEnabled());
    EXPECT_EQ(f->Labels[0]->text(), "f=2 kHz");
    for (int i = 0; i < 7; ++i) {
        const double fr = f->graphe.voie[0].valeur[static_cast<std::size_t>(i)];
        EXPECT_EQ(fr, frequences[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(f->graphe.voie[2].valeur[static_cast<std::size_t>(i)] /
                        f->graphe.voie[1].valeur[static_cast<std::size_t>(i)],
                    Gain(fr), 2e-3);
        EXPECT_NEAR(f->graphe.voie[3].valeur[static_cast<std::size_t>(i)], Phase(fr), 0.1);
    }

    f.fichierChoisi = testenv::FreshDir("balayage") + "/rc.rw3";
    f->FileSaveBtnClick();
    EXPECT_TRUE(f->dataSaved);
    const QByteArray octets = testenv::ReadFile(f.fichierChoisi);
    // The literal is split because a hexadecimal escape takes in every hex digit that follows, so
    // the 4 would become part of it.
    EXPECT_TRUE(octets.contains("\xA3"
                                "4 NOM VAR\r\nf\r\nVe\r\nVs\r\n\x85\r\n"))
        << octets.constData();
    // The accented letter takes the single byte E9, so the file is not UTF-8.
    EXPECT_TRUE(octets.contains("\r\nd\xE9phasage\r\n"));
    const qsizetype valeurs = octets.indexOf("&7 VALEUR VAR\r\n");
    ASSERT_GE(valeurs, 0);
    const QList<QByteArray> lignes = octets.mid(valeurs).split('\n');
    std::vector<double> triees;
    for (int i = 1; i <= 7; ++i) triees.push_back(lignes[i].split(' ').first().toDouble());
    EXPECT_EQ(triees, (std::vector<double>{100, 200, 500, 1000, 2000, 5000, 10000}));
    // Saving sorts the graph in place: the first value recorded was 1000 and is now 100.
    EXPECT_EQ(f->graphe.voie[0].valeur[0], 100); // the graph keeps the sorted order
}

TEST(BalayageBode, ContinuousUpdateShowsEachTickAndRecordsTheLastOne)
{
    QFile::remove(ConfigProgramme());
    SetDecimalSeparator(u'.');
    FenetreBode f(Model::MTX2);
    f.lien.instrument.SetSweep(sim::Sweep{{300, 3000}, 0});
    Prepare(*f);
    f->show();
    f->MesureCB->setChecked(true);
    ASSERT_TRUE(f->Timer->isActive());
    EXPECT_EQ(f->EnregistreBtn->toolTip(), "Enregistrer le point courant");
    // The loop below keeps handling messages so the timer can fire, and leaves at the first label
    // text or after 3 seconds, so a dead timer fails the test instead of hanging it.
    QElapsedTimer t;
    t.start();
    while (f->Labels[0]->text().isEmpty() && t.elapsed() < 3000) WaitMessage(QDeadlineTimer(50));
    EXPECT_EQ(f->Labels[0]->text(), "f=300 Hz");
    EXPECT_EQ(f->Panels[4]->text(), "");

    // Recording must keep the displayed 300 Hz without a new measurement. A fresh reading would
    // have left commands in the log.
    f.lien.instrument.ClearCommands();
    f->EnregistreBtnClick();
    EXPECT_TRUE(f.lien.instrument.Commands().empty());
    ASSERT_EQ(f->graphe.NbrePoints, 1);
    EXPECT_EQ(f->graphe.voie[0].valeur[0], 300);

    // Stop ends the continuous update: the box is unchecked, the timer off.
    f->StopBtnClick();
    EXPECT_FALSE(f->MesureCB->isChecked());
    EXPECT_FALSE(f->Timer->isActive());
    EXPECT_FALSE(f->StopBtn->isEnabled());
    f->close();
    SetDecimalSeparator(QChar());
}
