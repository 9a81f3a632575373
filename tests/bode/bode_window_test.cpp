#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "bode/ui/bode_window.h"
#include "platform/ini_file.h"
#include "platform/ui/paint_box.h"
#include "support/figure_reader.h"
#include "support/separator_guard.h"
#include "support/test_env.h"
#include "window_fixture.h"

using sim::Model;

namespace
{

// The shipped set-up's channels: Ve on CH1, Vs on CH2, the phase of CH2
// against CH1; the simulated generator steps through 100 Hz to 10 kHz.
void Prepare(FenetreBode& f)
{
    QFile::remove(ConfigProgramme());
    f.lien.etat.NomOscillo = "MTX3352";
    Tgraphe& g = f->graphe;
    g.voie[2].Active = true;
    g.voie[2].NumVoie = 2;
    g.voie[3].Active = true;
    g.voie[3].NumVoie = 2;
    g.voie[3].NumVoieRef = 1;
    f->AfficheVoies();
    f.lien.instrument.SetSweep(sim::OneTwoFiveSweep(100, 10000));
}

TBodeForm& OuvreBode(FenetreBode& f)
{
    f->BodeBtnClick();
    EXPECT_NE(f->BodeForm, nullptr);
    return *f->BodeForm;
}

void Edite(QLineEdit* edit, const QString& texte)
{
    edit->setText(texte);
    edit->setModified(true);
    emit edit->editingFinished();
}

QStringList Elements(const QComboBox* liste)
{
    QStringList textes;
    for (int i = 0; i < liste->count(); ++i) textes << liste->itemText(i);
    return textes;
}

} // namespace

// The last button of the tool bar opens the diagram, which follows every
// point recorded, undone or reset.
TEST(FenetreBodeDiagramme, FollowsTheRecordedPoints)
{
    FenetreBode f(Model::MTX2);
    Prepare(f);
    EXPECT_EQ(f->BodeBtn->text(), "Bode");
    EXPECT_EQ(f->BodeBtn->statusTip(), "Diagramme de Bode des points enregistrés");
    f->show();
    TBodeForm& b = OuvreBode(f);
    EXPECT_TRUE(b.isVisible());
    EXPECT_EQ(b.windowTitle(), "Diagramme de Bode");
    EXPECT_EQ(b.CoupuresL->text(), "Aucun point");
    EXPECT_FALSE(b.CopierBtn->isEnabled());

    for (int i = 0; i < 7; ++i) f->EnregistreBtnClick();
    ASSERT_EQ(f->graphe.NbrePoints, 7);
    const TDiagrammeBode& d = b.Diagramme();
    ASSERT_EQ(d.reponse.points.size(), 7u);
    EXPECT_EQ(d.reponse.points.front().f, 100);
    // The simulated RC: fc = 1/(2π·1 kΩ·100 nF) = 1,592 kHz; read in log f
    // between the readings at 1 and 2 kHz, about 1,50 kHz (the fit does
    // better, below).
    EXPECT_NEAR(d.coupures.fc, 1501, 15);
    EXPECT_NEAR(d.coupures.phaseFc, -45, 3);
    EXPECT_EQ(d.instrument, "MTX3352");
    EXPECT_EQ(b.PointsL->text(), "7 points");
    EXPECT_TRUE(b.CopierBtn->isEnabled());
    EXPECT_EQ(b.Figure()->nom, "Diagramme de Bode");
    // Its menu and its keys give the figure, as the tool bar does.
    QStringList menu;
    for (const QAction* a : b.Vue->actions()) menu << a->text();
    EXPECT_EQ(menu, QStringList({"Copier l'image", "Enregistrer l'image…", "Imprimer…"}));
    QApplication::setActiveWindow(&b);
    QTest::mouseClick(b.Vue, Qt::LeftButton);
    QApplication::clipboard()->clear();
    QTest::keyClick(b.Vue, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(QApplication::clipboard()->mimeData());
    const Svg svg = LitSvg(QApplication::clipboard()->mimeData()->data("image/svg+xml"));
    EXPECT_TRUE(svg.Contient("MTX3352   ·   points du ")) << svg.textes.size();
    EXPECT_TRUE(svg.Contient("fc = "));

    f->UndoBtnClick();
    EXPECT_EQ(b.Diagramme().reponse.points.size(), 6u);
    f->ResetDataBtnClick();
    EXPECT_TRUE(b.Diagramme().reponse.points.empty());
    EXPECT_FALSE(b.Figure());
}

// Ve, Vs and the phase among the active channels, by default as the
// shipped set-up has them; a channel put off leaves the lists.
TEST(FenetreBodeDiagramme, ChoosesTheChannelsAmongTheActiveOnes)
{
    FenetreBode f(Model::MTX2);
    Prepare(f);
    TBodeForm& b = OuvreBode(f);
    const QStringList attendus = {"(aucune)", "Ve (V)", "Vs (V)", "\u2026 (\u00B0)"};
    EXPECT_EQ(Elements(b.VeCB), attendus);
    EXPECT_EQ(b.VeCB->currentText(), "Ve (V)");
    EXPECT_EQ(b.VsCB->currentText(), "Vs (V)");
    EXPECT_EQ(b.PhaseCB->currentText(), "\u2026 (\u00B0)");
    for (int i = 0; i < 3; ++i) f->EnregistreBtnClick();
    EXPECT_LT(b.Diagramme().reponse.points.back().gain, -0.3);

    b.VsCB->setCurrentIndex(1); // Ve against itself
    for (const TPointReponse& p : b.Diagramme().reponse.points) EXPECT_EQ(p.gain, 0);
    b.VeCB->setCurrentIndex(0);
    EXPECT_TRUE(b.Diagramme().reponse.points.empty());
    EXPECT_EQ(b.PointsL->text(), "0 points, 3 écartés (fréquence, Ve ou Vs nul ou manquant) : "
                                 "choisissez Ve et Vs");

    f->graphe.voie[3].Active = false;
    f->AfficheVoies();
    EXPECT_EQ(b.PhaseCB->count(), 3);
    EXPECT_TRUE(b.Diagramme().nomPhase.isEmpty());
}

// The model and its values, typed as a teacher writes them; "Ajuster"
// shows the fitted values until the points change.
TEST(FenetreBodeDiagramme, TheModelItsValuesAndTheFit)
{
    const SeparateurImpose virgule(u',');
    FenetreBode f(Model::MTX2);
    Prepare(f);
    TBodeForm& b = OuvreBode(f);
    for (int i = 0; i < 7; ++i) f->EnregistreBtnClick();
    EXPECT_FALSE(b.AjusterBtn->isEnabled());
    EXPECT_FALSE(b.ComposantsCB->isVisibleTo(&b));

    b.ModeleCB->setCurrentIndex(1);
    EXPECT_EQ(b.ModeleCB->currentText(), "Passe-bas du 1er ordre");
    EXPECT_EQ(f->ModeleBode.genre, gfPasseBas1);
    EXPECT_TRUE(b.Valeurs[0]->isVisibleTo(&b));  // fc
    EXPECT_FALSE(b.Valeurs[1]->isVisibleTo(&b)); // Q
    b.ComposantsCB->setChecked(true);
    EXPECT_FALSE(b.Valeurs[0]->isVisibleTo(&b));
    EXPECT_EQ(b.Valeurs[2]->text(), "1 kΩ");
    EXPECT_EQ(b.Valeurs[4]->text(), "100 nF");
    EXPECT_EQ(b.DonneL->text(), "fc = 1,592 kHz");

    Edite(b.Valeurs[4], "47u");
    EXPECT_DOUBLE_EQ(f->ModeleBode.C, 47e-6);
    EXPECT_EQ(b.Valeurs[4]->text(), "47 µF");
    Edite(b.Valeurs[2], "2,2 k");
    EXPECT_EQ(f->ModeleBode.R, 2200);
    Edite(b.Valeurs[2], "-5");
    EXPECT_EQ(f->ModeleBode.R, 2200);
    EXPECT_EQ(b.Valeurs[2]->text(), "2,2 kΩ");
    EXPECT_TRUE(b.StatusBar->currentMessage().startsWith("« -5 » n'est pas une valeur positive"));
    EXPECT_TRUE(b.Diagramme().reglage == f->ModeleBode);

    ASSERT_TRUE(b.AjusterBtn->isEnabled());
    b.AjusterBtn->click();
    ASSERT_TRUE(b.Diagramme().ajustement);
    EXPECT_TRUE(b.Diagramme().ajustement->converge) << b.AjustementL->text().toStdString();
    EXPECT_NEAR(b.Diagramme().ajustement->modele.f0, 1591.5, 20);
    EXPECT_TRUE(b.AjustementL->text().startsWith("fc = (1,5"))
        << b.AjustementL->text().toStdString();
    EXPECT_TRUE(b.AjustementL->text().contains("écart RMS"));
    f->EnregistreBtnClick();
    EXPECT_FALSE(b.Diagramme().ajustement);
    EXPECT_TRUE(b.AjustementL->text().isEmpty());
}

// The model is the set-up's: closing the "Multimètre" keeps it in the file
// next to the program, and a set-up loaded brings its own to the diagram.
TEST(FenetreBodeDiagramme, TheModelGoesWithTheSetUp)
{
    {
        FenetreBode f(Model::MTX2);
        Prepare(f);
        TBodeForm& b = OuvreBode(f);
        b.ModeleCB->setCurrentIndex(4); // band-pass
        f->FormClose();
    }
    EXPECT_EQ(ReglageDuFichier(ConfigProgramme()).genre, gfPasseBande2);
    FenetreBode f(Model::MTX2);
    EXPECT_EQ(f->ModeleBode.genre, gfPasseBande2);
    TBodeForm& b = OuvreBode(f);
    EXPECT_EQ(b.ModeleCB->currentIndex(), 4);

    TReglageBode autre;
    autre.genre = gfPasseHaut1;
    const QString chemin = testenv::FreshDir("kv") + "/haut.KV";
    {
        TIniFile ini(chemin, TIniEncoding::Cp1252);
        EcritReglageBode(ini, autre);
    }
    f.fichierChoisi = chemin;
    f->ChargeconfigItemClick();
    EXPECT_EQ(b.ModeleCB->currentText(), "Passe-haut du 1er ordre");
    EXPECT_EQ(b.Diagramme().reglage.genre, gfPasseHaut1);
}

// A saved sweep in the window: its points, those left out, and a file that
// does not read said without losing what was shown.
TEST(FenetreBodeDiagramme, OpensASavedSweep)
{
    TReglageBode reglage;
    TBodeForm b(reglage);
    QStringList messages;
    b.MontreMessage = [&](const QString& m) { messages << m; };
    const QString dossier = testenv::FreshDir("balayage");
    const QString csv =
        testenv::WriteFile(dossier + "/rc.csv", "f_gen,f,Ve,Vs,φ\n100,100,1,1,-5\n"
                                                "1000,1000,1,0.707,-45\n2000,2000,0,0.4,-60\n");
    ASSERT_TRUE(b.Ouvre(csv));
    EXPECT_EQ(b.windowTitle(), "Diagramme de Bode - rc.csv");
    EXPECT_EQ(b.Diagramme().reponse.points.size(), 2u);
    EXPECT_EQ(b.PointsL->text(), "2 points, 1 écarté (fréquence, Ve ou Vs nul ou manquant)");
    EXPECT_EQ(b.Diagramme().fichier, "rc.csv");
    EXPECT_EQ(b.PhaseCB->currentText(), "φ");
    b.VsCB->setCurrentIndex(1); // Ve: a choice of this file only
    ASSERT_TRUE(b.Ouvre(csv));
    EXPECT_EQ(b.VsCB->currentText(), "Vs");

    const QString mauvais = testenv::WriteFile(dossier + "/mauvais.csv", "f_gen,f\n100,abc\n");
    EXPECT_FALSE(b.Ouvre(mauvais));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Ligne 2")) << messages[0].toStdString();
    EXPECT_EQ(b.Diagramme().fichier, "rc.csv");
}
