// The controls of the main window, from the top down.

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "export/ui/export_buttons.h"
#include "platform/ui/hint.h"
#include "platform/ui/paint_box.h"
#include "platform/ui/tool_bar.h"

namespace
{

// Also given to AjouteBoutonsExport below, so the export buttons match the rest of the bar.
constexpr QSize kTailleBouton(67, 42);

QToolButton* Bouton(QWidget* barre, const QString& titre, const QString& hint,
                    QStyle::StandardPixmap image)
{
    return BoutonOutil(barre, titre, hint, image, kTailleBouton);
}

// A channel panel: the transfer gauge on the left, the name and meaning
// edits on the right.
QGroupBox* Voie(QWidget* parent, const QString& titre, QProgressBar*& gauge, QLineEdit*& nom,
                QLineEdit*& signif)
{
    // gauge, nom and signif are references: the caller's pointers are set here, while the panel
    // owns the widgets.
    auto* panneau = new QGroupBox(titre, parent);
    gauge = new QProgressBar(panneau);
    gauge->setTextVisible(false);
    nom = new QLineEdit(panneau);
    nom->setFixedWidth(90);
    signif = new QLineEdit(panneau);
    signif->setFixedWidth(160);
    auto* etiquetteNom = new QLabel(QStringLiteral("Nom"), panneau);
    etiquetteNom->setBuddy(nom);
    auto* etiquetteSignif = new QLabel(QStringLiteral("Signif."), panneau);
    etiquetteSignif->setBuddy(signif);

    auto* ligne = new QHBoxLayout(panneau);
    ligne->setContentsMargins(6, 2, 6, 4);
    // The stretch of 1 gives the gauge all the width the other widgets leave. Of the window's 898
    // pixels, margins take 12, the two spacings 20 and the edits 250, so at most 616 remain for
    // the gauge, the labels and the gaps of the style.
    ligne->addWidget(gauge, 1);
    ligne->addSpacing(12);
    ligne->addWidget(etiquetteNom);
    ligne->addWidget(nom);
    ligne->addSpacing(8);
    ligne->addWidget(etiquetteSignif);
    ligne->addWidget(signif);
    return panneau;
}

} // namespace

// Makes every control the class declares, and nothing may use them earlier. Buttons take their
// place on the bar in the order they are made, so moving a call moves the button.
void TOscilloForm::CreeControles()
{
    ToolBar1 = new QWidget(this);
    auto* barre = RangeeOutil(ToolBar1);
    ResetBtn = Bouton(ToolBar1, QStringLiteral("Voie série"),
                      QStringLiteral("|Configuration de la voie série de l'oscilloscope"),
                      QStyle::SP_DriveNetIcon);
    SeparateurOutil(ToolBar1);
    const TBoutonsExport exports = AjouteBoutonsExport(ToolBar1, kTailleBouton);
    FileSaveBtn = exports.FileSaveBtn;
    ClipSaveBtn = exports.ClipSaveBtn;
    TraceliaSaveBtn = exports.TraceliaSaveBtn;
    EnregistreBtn = Bouton(ToolBar1, QStringLiteral("Acquérir"),
                           QStringLiteral("|Lance la lecture des données de l'oscilloscope"),
                           QStyle::SP_MediaPlay);
    SeparateurOutil(ToolBar1);
    StopBtn = Bouton(ToolBar1, QStringLiteral("Stop"),
                     QStringLiteral("|Arrêt de l'acquisition en cours"), QStyle::SP_MediaStop);
    SeparateurOutil(ToolBar1);
    MultimetreBtn =
        Bouton(ToolBar1, QStringLiteral("Multimètre"),
               QStringLiteral("|Acquisition point par point en fonction  de la fréquence"),
               QStyle::SP_FileDialogInfoView);
    SeparateurOutil(ToolBar1);
    XYBtn = new QCheckBox(QStringLiteral("Acquisition d'un cycle"), ToolBar1);
    SetHint(XYBtn, QStringLiteral("|Enregistre un seul tour d'un cycle en mode XY"));
    // Hidden explicitly, or Qt would show it along with the window. FinAcquisition reads a shown
    // box as XY mode, so it must start this way until MontreXY says otherwise.
    XYBtn->hide();
    // The check box is not made by BoutonOutil, so it is added to the row by hand.
    barre->addWidget(XYBtn);
    ExitBtn = Bouton(ToolBar1, QStringLiteral("Quitter"), QStringLiteral("Quitter"),
                     QStyle::SP_DialogCloseButton);
    ToolButton4 =
        Bouton(ToolBar1, QStringLiteral("A propos..."), QStringLiteral("Informations de version"),
               QStyle::SP_MessageBoxInformation);
    barre->addStretch();

    ProblemePanel = new QWidget(this);
    AnalogLabel = new QLabel(ProblemePanel);
    QFont gras = AnalogLabel->font();
    gras.setBold(true);
    AnalogLabel->setFont(gras);
    AnalogLabel->setStyleSheet(QStringLiteral("color: red"));
    auto* bandeau = new QHBoxLayout(ProblemePanel);
    bandeau->setContentsMargins(6, 1, 6, 1);
    bandeau->addWidget(AnalogLabel);

    GroupBox4 = Voie(this, QStringLiteral("CH4"), gauge4, Nom4Edit, SignifEdit4);
    GroupBox3 = Voie(this, QStringLiteral("CH3"), gauge3, Nom3Edit, SignifEdit3);
    // The numbers cross here: GroupBox2 is CH1 with gauge1, and GroupBox1 is CH2 with Gauge2.
    // Hiding a panel by its number alone would hit the wrong channel.
    GroupBox2 = Voie(this, QStringLiteral("CH1"), gauge1, Nom1Edit, SignifEdit1);
    GroupBox1 = Voie(this, QStringLiteral("CH2"), Gauge2, Nom2Edit, SignifEdit2);
    // Channels 3 and 4 stay out of sight until MetAJourBoutons finds a four-channel instrument.
    GroupBox4->hide();
    GroupBox3->hide();

    Oscillo = new TPaintBox(this);
    PanelAide = new QLabel(this);
    PanelAide->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(ToolBar1);
    page->addWidget(ProblemePanel);
    page->addWidget(GroupBox4);
    page->addWidget(GroupBox3);
    page->addWidget(GroupBox2);
    page->addWidget(GroupBox1);
    // Only the trace surface stretches: the window's height is fixed, so the height that CH3 and
    // CH4 take when shown comes out of it.
    page->addWidget(Oscillo, 1);
    page->addWidget(PanelAide);
}
