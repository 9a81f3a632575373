// The controls of the frequency-response window, from the top down.

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "bode/ui/multimeter_window.h"
#include "bode/ui/radio_group.h"
#include "bode/ui/sweep_dialog.h"
#include "export/ui/export_buttons.h"
#include "platform/ui/hint.h"
#include "platform/ui/paint_box.h"
#include "platform/ui/tool_bar.h"

namespace
{

constexpr QSize kTailleBouton(84, 42);
constexpr QSize kTailleImage(20, 20);

QToolButton* Bouton(QWidget* barre, const QString& titre, const QString& hint,
                    QStyle::StandardPixmap image)
{
    QToolButton* bouton = BoutonOutil(barre, titre, hint, image, kTailleBouton);
    bouton->setIconSize(kTailleImage);
    return bouton;
}

// These labels lie over the graph without a layout, so adjustSize gives them their real size now:
// CreeControles places the next ones from their geometry. They start hidden and show only when
// there is something to report.
QLabel* EtiquetteRouge(const QString& texte, int pixels, bool souligne, QWidget* parent)
{
    auto* etiquette = new QLabel(texte, parent);
    QFont police = etiquette->font();
    police.setPixelSize(pixels);
    police.setBold(true);
    police.setUnderline(souligne);
    etiquette->setFont(police);
    QPalette p = etiquette->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    etiquette->setPalette(p);
    etiquette->adjustSize();
    etiquette->hide();
    return etiquette;
}

// A channel panel: a coloured box and the white label of its value.
QGroupBox* PanneauVoie(QWidget* parent, const QString& hint, QLabel*& etiquette)
{
    // The box is the result and the label comes back through etiquette. The label is a child of
    // the box and is deleted with it.
    auto* boite = new QGroupBox(parent);
    boite->setFixedSize(166, 50);
    // Without this the Window colour that Colore sets later would not be painted; the label needs
    // the same.
    boite->setAutoFillBackground(true);
    boite->setCursor(Qt::PointingHandCursor);
    SetHint(boite, hint);
    etiquette = new QLabel(boite);
    etiquette->setAutoFillBackground(true);
    QFont police = etiquette->font();
    police.setPixelSize(16);
    police.setBold(true);
    etiquette->setFont(police);
    // Below the box's caption, which the box keeps out of its contents: the
    // whole height left goes to the value, or its digits lose their tops.
    auto* ligne = new QVBoxLayout(boite);
    ligne->setContentsMargins(4, 1, 4, 2);
    ligne->addWidget(etiquette);
    return boite;
}

} // namespace

// Fills the control pointers that the rest of the class uses without testing them, so it must run
// before ConnecteControles, LieVoies and LitConfig. The widgets belong to their Qt parents, and
// nothing here is deleted by hand.
void TMultimetreForm::CreeControles()
{
    auto* barre = new QWidget(this);
    auto* rangee = RangeeOutil(barre);
    const TBoutonsExport exports = AjouteBoutonsExport(barre, kTailleBouton, kTailleImage);
    FileSaveBtn = exports.FileSaveBtn;
    ClipSaveBtn = exports.ClipSaveBtn;
    TraceliaSaveBtn = exports.TraceliaSaveBtn;
    SeparateurOutil(barre);
    ResetDataBtn = Bouton(barre, QStringLiteral("RàZ"), QStringLiteral("Remise à zéro"),
                          QStyle::SP_DialogResetButton);
    UndoBtn = Bouton(barre, QStringLiteral("Défaire"),
                     QStringLiteral("Suppimer le dernier point acquis"), QStyle::SP_ArrowBack);
    // No hint yet: MetAJourCommandes sets it, as its text changes with the state of the
    // measurement.
    EnregistreBtn = Bouton(barre, QStringLiteral("Enregistrer"), QString(), QStyle::SP_MediaPlay);
    StopBtn = Bouton(barre, QStringLiteral("Stop"),
                     QStringLiteral("Arrêter l'acquisition en cours"), QStyle::SP_MediaStop);
    SeparateurOutil(barre);
    SauveConfigBtn =
        Bouton(barre, QStringLiteral("Sauve config."),
               QStringLiteral("Enregistrer la configuration actuelle"), QStyle::SP_DriveFDIcon);
    ChargeConfigBtn =
        Bouton(barre, QStringLiteral("Charge config."),
               QStringLiteral("Ouvrir un fichier de configuration"), QStyle::SP_DialogOpenButton);
    SeparateurOutil(barre);
    EXitBtn = Bouton(barre, QStringLiteral("Quitter"), QStringLiteral("Quitter"),
                     QStyle::SP_DialogCloseButton);
    SeparateurOutil(barre);
    BodeBtn = Bouton(barre, QStringLiteral("Bode"),
                     QStringLiteral("|Diagramme de Bode des points enregistrés"),
                     QStyle::SP_FileDialogInfoView);
    BalayageBtn = Bouton(barre, QStringLiteral("Balayage"),
                         QStringLiteral("|Balayage automatique avec un générateur programmable"),
                         QStyle::SP_MediaSeekForward);
    // The stretch takes the spare width, which keeps the buttons together on the left.
    rangee->addStretch();

    Oscillo = new TPaintBox(this);
    LabelErreurlecture =
        EtiquetteRouge(QStringLiteral("Données instables (cf Avg)"), 19, false, Oscillo);
    LabelErreurlecture->move(8, 4);
    LabelErreur =
        EtiquetteRouge(QStringLiteral("Données incorrectes (calibre ?)"), 19, false, Oscillo);
    // Placed by hand from the first label: if that one were 200 pixels wide at x = 8, right()
    // would be 207 and this one would start at 223. A change to the first text or font moves both
    // others.
    LabelErreur->move(LabelErreurlecture->geometry().right() + 16, 4);
    LabelMesure = EtiquetteRouge(QStringLiteral("Mesure en cours"), 32, true, Oscillo);
    LabelMesure->move(8, LabelErreurlecture->geometry().bottom() + 6);

    PanelValeur = new QWidget(this);
    // The 166-pixel channel boxes plus the margin of 1 on each side set below make 168; change
    // these together.
    PanelValeur->setFixedWidth(168);
    auto* pile = new QVBoxLayout(PanelValeur);
    pile->setContentsMargins(1, 0, 1, 0);
    pile->setSpacing(2);
    const QString hintMesure = QStringLiteral("Clic|cliquer pour activer/paramétrer la mesure");
    for (std::size_t i = 0; i < GroupBoxes.size(); ++i) {
        GroupBoxes[i] = PanneauVoie(
            PanelValeur,
            i == 0 ? QStringLiteral("|cliquer pour paramétrer l'échelle fréquence") : hintMesure,
            Labels[i]);
        // VoieClick uses the tag as an index into graphe.voie, so it must equal the box's place in
        // GroupBoxes. Index 0 is the frequency axis, hence its different hint.
        GroupBoxes[i]->setProperty("tag", static_cast<int>(i));
        pile->addWidget(GroupBoxes[i]);
    }

    MaJgb = new QGroupBox(QStringLiteral("Mise à jour en continu"), PanelValeur);
    MaJgb->setProperty("tag", 10);
    MesureCB = new QCheckBox(QStringLiteral("active"), MaJgb);
    SetHint(MesureCB, QStringLiteral("|Lit sans enregistrer l'oscillo toutes les xx secondes"));
    EnregistreEdit = new QLineEdit(MaJgb);
    // Only 2 pixels wide, as nothing is read from it: it holds the keyboard focus while the
    // window's event filter takes the typed keys, Space recording a point.
    EnregistreEdit->setFixedWidth(2);
    auto* ligneMaJ = new QHBoxLayout(MaJgb);
    ligneMaJ->addWidget(MesureCB);
    ligneMaJ->addWidget(EnregistreEdit);
    pile->addWidget(MaJgb);
    // Pushes the error panel and the Tracelia choice to the bottom of the column, with the
    // channels staying at the top.
    pile->addStretch();

    PanelErreur = new QLabel(PanelValeur);
    PanelErreur->setFixedHeight(41);
    PanelErreur->setAlignment(Qt::AlignCenter);
    PanelErreur->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QPalette rouge = PanelErreur->palette();
    rouge.setColor(QPalette::WindowText, Qt::red);
    PanelErreur->setPalette(rouge);
    pile->addWidget(PanelErreur);
    NewPageCB = new TRadioGroup(
        QStringLiteral("Données vers Tracelia"), 1,
        {QStringLiteral("Nouveau fichier"), QStringLiteral("Nouvelle page")}, PanelValeur);
    // Starts on "Nouveau fichier"; TraceliaSaveBtnClick moves it to the second choice.
    NewPageCB->SetItemIndex(0);
    pile->addWidget(NewPageCB);

    StatusBar = new QStatusBar(this);
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        Panels[i] = new QLabel(StatusBar);
        // With five panels, the first four are fixed at 100 pixels and the fifth, with stretch 1
        // and at least 50, grows with the window.
        const bool dernier = i + 1 == Panels.size();
        // The last panel takes the room the window has left, so its longer
        // texts show whole.
        if (dernier)
            Panels[i]->setMinimumWidth(50);
        else
            Panels[i]->setFixedWidth(100);
        StatusBar->addWidget(Panels[i], dernier ? 1 : 0);
    }

    BalayageDlg = new TBalayageDlg(this);

    Timer = new QTimer(this);
    // Only the interval is set here. AppliqueTimer starts the timer once the continuous update
    // calls for it, so nothing ticks while the window is being built.
    Timer->setInterval(1000);

    auto* milieu = new QHBoxLayout;
    milieu->setSpacing(0);
    // The stretch of 1 gives the graph all the width left beside the fixed value column.
    milieu->addWidget(Oscillo, 1);
    milieu->addWidget(PanelValeur);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(barre);
    // In height too, only the row with the graph and the panels grows; the tool bar and the status
    // bar keep their own.
    page->addLayout(milieu, 1);
    page->addWidget(StatusBar);
}
