#include "bode/ui/channel_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "bode/ui/edit_group.h"
#include "bode/ui/radio_group.h"
#include "link/link_state.h"
#include "platform/ui/dialog_owner.h"
#include "platform/ui/message_box.h"
#include "util/local_number.h"

namespace
{

// The catalogue's expected order puts the phase third: only it has a
// reference input.
constexpr int kPositionPhase = 2;
constexpr double kMaxiPhaseMin = 90;
} // namespace

TVoiesDlg::TVoiesDlg(const TEtatLiaison& etat, QWidget* parent, TMontreMessage montreMessage)
    : QDialog(parent), etat_(etat)
{
    PrepareDialogue(*this, QStringLiteral("Configuration d'une voie"));
    CreeControles();
    ChargeCatalogue(montreMessage ? montreMessage
                                  : TMontreMessage([](const QString& t) { ShowMessage(t); }));
}

void TVoiesDlg::CreeControles()
{
    ListeCommande = new QListWidget(this);
    NumVoieRG = new TRadioGroup(QStringLiteral("Voie"), 2,
                                {QStringLiteral("CH1"), QStringLiteral("CH2")}, this);
    EditMaxi = new QLineEdit(this);
    UniteL1 = new QLabel(QStringLiteral("U"), this);
    EditNom = new QLineEdit(this);
    NumVoieRefRG = new TRadioGroup(QStringLiteral("Voie de référence"), 2,
                                   {QStringLiteral("CH1"), QStringLiteral("CH2")}, this);
    NumVoieRefRG->SetItemIndex(0);
    // Shown by a click on the phase, on the MTX family only.
    NumVoieRefRG->hide();
    EditComm = new QLineEdit(this);
    OKBtn = new QPushButton(QStringLiteral("&Activer"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Désactiver"), this);
    HelpBtn = new QPushButton(QStringLiteral("&Aide"), this);

    // Three columns over the comment: the list, the channel's input, scale
    // and name, then the buttons over the reference input, so the dialog
    // keeps its size whether the phase's reference shows or not.
    auto* milieu = new QVBoxLayout;
    milieu->addWidget(NumVoieRG);
    milieu->addWidget(GroupeEdition(QStringLiteral("Maxi"), EditMaxi, UniteL1, this));
    milieu->addWidget(GroupeEdition(QStringLiteral("Nom"), EditNom, nullptr, this));
    milieu->addStretch();
    auto* droite = new QVBoxLayout;
    droite->addWidget(OKBtn);
    droite->addWidget(CancelBtn);
    droite->addWidget(HelpBtn);
    droite->addWidget(NumVoieRefRG);
    droite->addStretch();
    auto* haut = new QHBoxLayout;
    haut->addWidget(ListeCommande, 1);
    haut->addLayout(milieu);
    haut->addLayout(droite);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(4);
    page->addLayout(haut, 1);
    page->addWidget(GroupeEdition(QStringLiteral("Signification"), EditComm, nullptr, this));
    setFixedSize(435, 276);

    // A click on the item already chosen counts too, as does a move with the keys.
    connect(ListeCommande, &QListWidget::itemClicked, this, &TVoiesDlg::ListeCommandeClick);
    connect(ListeCommande, &QListWidget::currentRowChanged, this, &TVoiesDlg::ListeCommandeClick);
    connect(OKBtn, &QPushButton::clicked, this, &TVoiesDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TVoiesDlg::CancelBtnClick);
}

void TVoiesDlg::ChargeCatalogue(const TMontreMessage& montreMessage)
{
    ListeVoies = CatalogueDesReglages(montreMessage);
    ListeCommande->clear();
    MultimetreOK = !ListeVoies.empty();
    for (const auto& entree : ListeVoies) ListeCommande->addItem(entree->Signif);
}

void TVoiesDlg::showEvent(QShowEvent* event)
{
    CentreSurEcran(*this);
    QDialog::showEvent(event);
    FormActivate();
    OKBtn->setFocus();
}

void TVoiesDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape is "&Désactiver", not a mere close.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelBtn->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TVoiesDlg::FormActivate()
{
    if (!VoieLue) return;
    const Tvoie& v = *VoieLue;
    // The inputs beyond CH1 and CH2 are offered once, for the run.
    if (NumVoieRG->Count() < etat_.famille->entreesMesure) {
        for (TRadioGroup* groupe : {NumVoieRG, NumVoieRefRG}) {
            for (int n = groupe->Count() + 1; n <= etat_.famille->entreesMesure; ++n)
                groupe->AddItem(QStringLiteral("CH%1").arg(n));
            groupe->setFixedHeight(80);
        }
    }
    if (!NumVoieRG->SetItemIndex(v.NumVoie - 1)) NumVoieRG->SetItemIndex(0);
    {
        // Choosing the channel's own measurement is not a click: the name
        // and unit it holds stay.
        const QSignalBlocker bloque(ListeCommande);
        const QList<QListWidgetItem*> trouves =
            ListeCommande->findItems(v.Signif, Qt::MatchFixedString);
        ListeCommande->setCurrentRow(trouves.isEmpty() ? -1 : ListeCommande->row(trouves.first()));
    }
    EditMaxi->setText(TexteReelCourt(v.maxi));
    EditNom->setText(v.Nom);
    EditComm->setText(v.Commentaire);
}

void TVoiesDlg::ListeCommandeClick()
{
    const int position = ListeCommande->currentRow();
    if (position < 0 || position >= static_cast<int>(ListeVoies.size())) return;
    const Tvoie& e = *ListeVoies[static_cast<std::size_t>(position)];
    UniteL1->setText(e.Unite);
    EditNom->setText(e.Nom);
    NumVoieRefRG->setVisible(etat_.famille->referencePhase && position == kPositionPhase);
}

void TVoiesDlg::OKBtnClick()
{
    if (VoieLue) {
        Tvoie& v = *VoieLue;
        v.Active = true;
        v.NumVoie = static_cast<TNumeroVoie>(NumVoieRG->ItemIndex() + 1);
        v.NumVoieRef = static_cast<TNumeroVoie>(NumVoieRefRG->ItemIndex() + 1);
        const int position = ListeCommande->currentRow();
        if (position >= 0 && position < static_cast<int>(ListeVoies.size())) {
            PrendMesure(v, *ListeVoies[static_cast<std::size_t>(position)]);
            v.Nom = EditNom->text();
        }
        v.Commentaire = EditComm->text();
        v.maxi = LitReelLocal(EditMaxi->text().trimmed()).value_or(v.maxi);
        // A phase scale narrower than a quarter turn hides most readings.
        if (v.Command == "PHAS" && !(v.maxi >= kMaxiPhaseMin)) v.maxi = kMaxiPhaseMin;
        v.mini = v.Positive ? 0 : -v.maxi;
    }
    accept();
}

void TVoiesDlg::CancelBtnClick()
{
    if (VoieLue) VoieLue->Active = false;
    reject();
}
