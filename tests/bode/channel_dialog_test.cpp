/*
 * Drives the dialog that sets up one channel, without running it modally: the tests call its
 * handlers directly and look at the controls and at the channel. The catalogue is read from the
 * settings file when the dialog is constructed, so that file must be put in place, or removed,
 * beforehand. Then FormActivate shows the channel in the controls and OKBtnClick writes the
 * controls back. The instrument family decides which inputs are offered.
 */
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include "bode/channel.h"
#include "bode/ui/channel_dialog.h"
#include "bode/ui/radio_group.h"
#include "link/link_state.h"
#include "platform/own_files.h"
#include "util/decimal_separator.h"

namespace
{

// The shipped catalogue as the settings file next to the program.
struct Catalogue {
    // QFile::copy does not overwrite an existing file, so a settings file left by another test
    // must go first.
    Catalogue()
    {
        QFile::remove(SettingsFilePath());
        QFile::copy(KOVALT_SOURCE "/app/kovalt.ini", SettingsFilePath());
    }
    ~Catalogue() { QFile::remove(SettingsFilePath()); }
};

// Only the family is set: the dialog needs no open link to know which inputs exist.
TEtatLiaison Famille(bool mtx)
{
    TEtatLiaison e;
    e.famille = &FamilleDe(mtx ? fMTX : fOX);
    return e;
}

struct Dialogue {
    explicit Dialogue(bool mtx)
        : etat(Famille(mtx)), dlg(etat, nullptr, [this](const QString& m) { messages << m; })
    {
        dlg.VoieLue = &voie;
    }
    // The order of the members matters: they are built in this order, and the dialog's constructor
    // takes etat and may already report a missing catalogue through messages.
    TEtatLiaison etat;
    QStringList messages;
    TVoiesDlg dlg;
    Tvoie voie;
};

// Selecting a row from code is not a click, so the handler is called after it. Rows follow the
// catalogue: 2 is the phase, 3 the rise time, 7 the RMS voltage.
void Clique(TVoiesDlg& dlg, int ligne)
{
    dlg.ListeCommande->setCurrentRow(ligne);
    dlg.ListeCommandeClick();
}

} // namespace

TEST(VoiesDlg, WithoutCatalogueTheModeIsRefusedOnce)
{
    // Must come before the dialog is built. Comparing the whole list of messages also proves that
    // the refusal is said a single time.
    QFile::remove(SettingsFilePath());
    Dialogue d(false);
    EXPECT_FALSE(d.dlg.MultimetreOK);
    EXPECT_EQ(d.messages, QStringList{"Mode multimètre impossible : Kovalt.ini non trouvé"});
    EXPECT_EQ(d.dlg.ListeCommande->count(), 0);
    EXPECT_TRUE(d.dlg.ListeVoies.empty());
    EXPECT_EQ(d.dlg.windowTitle(), "Configuration d'une voie");
}

TEST(VoiesDlg, OpensOnTheChannelsMeasurementInputAndScale)
{
    const Catalogue catalogue;
    Dialogue d(false);
    EXPECT_TRUE(d.dlg.MultimetreOK);
    EXPECT_TRUE(d.messages.isEmpty());
    ASSERT_EQ(d.dlg.ListeCommande->count(), 9);
    EXPECT_EQ(d.dlg.ListeCommande->item(2)->text(), "Phase");

    SetDecimalSeparator(u',');
    d.voie.Signif = "tension : EFFICACE"; // found whatever its case
    // Inputs count from 1 and the buttons from 0, so input 2 is button 1.
    d.voie.NumVoie = 2;
    d.voie.maxi = 0.5;
    d.voie.Nom = "Vs";
    d.dlg.FormActivate();
    EXPECT_EQ(d.dlg.ListeCommande->currentRow(), 7);
    EXPECT_EQ(d.dlg.NumVoieRG->ItemIndex(), 1);
    EXPECT_EQ(d.dlg.EditMaxi->text(), "0,5");
    EXPECT_EQ(d.dlg.EditNom->text(), "Vs"); // not the catalogue's "Veff"
    EXPECT_EQ(d.dlg.UniteL1->text(), "U");
    SetDecimalSeparator(QChar());

    d.voie.NumVoie = 7; // no such input: the first
    // This text is no catalogue entry, so no row is selected.
    d.voie.Signif = "phase(1,2)";
    d.dlg.FormActivate();
    EXPECT_EQ(d.dlg.NumVoieRG->ItemIndex(), 0);
    EXPECT_EQ(d.dlg.ListeCommande->currentRow(), -1);
}

TEST(VoiesDlg, InputsThreeAndFourAndTheReferenceBelongToTheMtxFamily)
{
    const Catalogue catalogue;
    Dialogue mtx(true);
    mtx.dlg.FormActivate();
    // Activated twice on purpose: inputs 3 and 4 must not be added again at the second opening.
    mtx.dlg.FormActivate();
    EXPECT_EQ(mtx.dlg.NumVoieRG->Count(), 4);
    EXPECT_EQ(mtx.dlg.NumVoieRefRG->Count(), 4);
    EXPECT_EQ(mtx.dlg.NumVoieRG->height(), 80);
    Clique(mtx.dlg, 2);
    EXPECT_FALSE(mtx.dlg.NumVoieRefRG->isHidden());
    EXPECT_EQ(mtx.dlg.UniteL1->text(), "°");
    EXPECT_EQ(mtx.dlg.EditNom->text(), "phi");
    Clique(mtx.dlg, 3);
    EXPECT_TRUE(mtx.dlg.NumVoieRefRG->isHidden());

    Dialogue ox(false);
    ox.dlg.FormActivate();
    EXPECT_EQ(ox.dlg.NumVoieRG->Count(), 2);
    // The same phase measurement on the other family: no reference to choose.
    Clique(ox.dlg, 2);
    EXPECT_TRUE(ox.dlg.NumVoieRefRG->isHidden());
}

TEST(VoiesDlg, ActivateTakesTheMeasurementWithAPhaseOfAQuarterTurnAtLeast)
{
    const Catalogue catalogue;
    Dialogue d(true);
    d.voie.Positive = false;
    d.dlg.FormActivate();
    Clique(d.dlg, 2);
    // Buttons 1 and 2 stand for inputs 2 and 3, as checked on the channel below.
    d.dlg.NumVoieRG->SetItemIndex(1);
    d.dlg.NumVoieRefRG->SetItemIndex(2);
    // 45 is under a quarter turn, so the scale is raised to 90, and the minimum follows as its
    // opposite.
    d.dlg.EditMaxi->setText("45");
    d.dlg.EditComm->setText("déphasage");
    d.dlg.OKBtnClick();
    EXPECT_EQ(d.dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(d.voie.Active);
    EXPECT_EQ(d.voie.Command, "PHAS");
    EXPECT_EQ(d.voie.Unite, "°");
    EXPECT_EQ(d.voie.Nom, "phi");
    EXPECT_EQ(d.voie.Signif, "Phase");
    EXPECT_EQ(d.voie.Commentaire, "déphasage");
    EXPECT_EQ(d.voie.NumVoie, 2);
    EXPECT_EQ(d.voie.NumVoieRef, 3);
    EXPECT_EQ(d.voie.maxi, 90);
    EXPECT_EQ(d.voie.mini, -90);

    // Reopened without a new click: the phase is found again from the channel's Signif. 180 is
    // above the quarter turn and is kept.
    d.dlg.FormActivate();
    d.dlg.EditMaxi->setText("180");
    d.dlg.OKBtnClick();
    EXPECT_EQ(d.voie.maxi, 180);
    EXPECT_EQ(d.voie.mini, -180);
}

TEST(VoiesDlg, ScaleTextsFollowTheLocaleAndBadOnesChangeNothing)
{
    const Catalogue catalogue;
    Dialogue d(false);
    SetDecimalSeparator(u',');
    d.dlg.FormActivate();
    Clique(d.dlg, 7);
    d.dlg.EditMaxi->setText("2,5");
    d.dlg.OKBtnClick();
    EXPECT_EQ(d.voie.maxi, 2.5);
    EXPECT_EQ(d.voie.mini, 0);
    // None of these is a number when the separator is a comma, so the channel keeps the 2.5
    // accepted just before.
    for (const char* texte : {"abc", "2.5", ""}) {
        d.dlg.FormActivate();
        d.dlg.EditMaxi->setText(texte);
        d.dlg.OKBtnClick();
        EXPECT_EQ(d.voie.maxi, 2.5) << texte;
    }
    // The separator is shared by the whole program; a null character puts it back to its default
    // for the tests that follow.
    SetDecimalSeparator(QChar());
}

TEST(VoiesDlg, WithoutSelectionActivateKeepsTheMeasurementAndName)
{
    const Catalogue catalogue;
    Dialogue d(false);
    // Not in the catalogue, so the list opens without a selection. The typed name is then dropped
    // along with the measurement, while the channel is still turned on.
    d.voie.Signif = "inconnue";
    d.voie.Command = "XYZ";
    d.voie.Nom = "n";
    d.dlg.FormActivate();
    d.dlg.EditNom->setText("tapé");
    d.dlg.OKBtnClick();
    EXPECT_EQ(d.voie.Command, "XYZ");
    EXPECT_EQ(d.voie.Nom, "n");
    EXPECT_TRUE(d.voie.Active);
}

TEST(VoiesDlg, DeactivateAndEscapeTurnTheChannelOff)
{
    const Catalogue catalogue;
    Dialogue d(false);
    d.voie.Active = true;
    d.dlg.CancelBtn->click();
    EXPECT_FALSE(d.voie.Active);
    EXPECT_EQ(d.dlg.result(), QDialog::Rejected);
    d.voie.Active = true;
    // Sent as a real key event, to go through the dialog's own key handling rather than through
    // the button.
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&d.dlg, &echap);
    EXPECT_FALSE(d.voie.Active);
}

TEST(VoiesDlg, KeepsItsSizeInEveryStateWithRoomForItsControls)
{
    const Catalogue catalogue;
    for (const bool mtx : {false, true}) {
        Dialogue d(mtx);
        // The dialog must be shown, since isVisible() below is false for any child of a hidden
        // window.
        d.dlg.show();
        for (const int ligne : {0, 2}) { // the phase shows the reference on MTX
            SCOPED_TRACE(std::string(mtx ? "MTX " : "OX ") + std::to_string(ligne));
            Clique(d.dlg, ligne);
            // Recomputes the layout at once; its minimum size must take in the control that the
            // click has just shown or hidden.
            d.dlg.layout()->activate();
            EXPECT_EQ(d.dlg.size(), QSize(435, 276));
            const QSize place = d.dlg.layout()->minimumSize();
            EXPECT_LE(place.width(), 435);
            EXPECT_LE(place.height(), 276);
        }
        // The last row clicked is the phase, so the reference shows on the MTX family alone.
        EXPECT_EQ(d.dlg.NumVoieRefRG->isVisible(), mtx);
    }
}
