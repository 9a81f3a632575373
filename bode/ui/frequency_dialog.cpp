/*
 * Edits the frequency range, input and logarithmic choice of the channel voieLue points to. The
 * two arrows move over numbered positions that PositionFrequence and FrequencePosition convert
 * from and to frequencies. Each showing reloads the controls from the channel, so voieLue has to
 * be set before. An arrow click writes its frequency to the channel at once and moves the other
 * arrow's bound, which keeps the minimum below the maximum; the input and the axis wait for OK.
 */
#include "bode/ui/frequency_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bode/channel.h"
#include "bode/frequency_steps.h"
#include "bode/ui/edit_group.h"
#include "bode/ui/radio_group.h"
#include "bode/ui/up_down.h"
#include "platform/ui/dialog_owner.h"

namespace
{

// The ranges the arrows were designed with; each opening starts from them.
constexpr int kMaxiMin = 1, kMaxiMax = 20, kMaxiPosition = 2;
// These are positions, not frequencies. The minimum's range starts one step below the maximum's,
// so the lowest pair, 0 and 1, is still in order.
constexpr int kMiniMin = 0, kMiniMax = 15, kMiniPosition = 1;
} // namespace

TVoieXDlg::TVoieXDlg(QWidget* parent) : QDialog(parent)
{
    PrepareDialogue(*this, QStringLiteral("Mesure de fréquence"));
    CreeControles();
}

void TVoieXDlg::CreeControles()
{
    EditMaxi = new QLineEdit(this);
    // The field only displays: the frequency changes through the arrows, so no typed text has to
    // be read.
    EditMaxi->setEnabled(false);
    MaxiSpin = new TUpDown(kMaxiMin, kMaxiMax, kMaxiPosition, this);
    EditMini = new QLineEdit(this);
    EditMini->setEnabled(false);
    MiniSpin = new TUpDown(kMiniMin, kMiniMax, kMiniPosition, this);
    NumVoieRG = new TRadioGroup(QStringLiteral("Source"), 2,
                                {QStringLiteral("CH1"), QStringLiteral("CH2")}, this);
    logCB = new QCheckBox(QStringLiteral("Logarithmique"), this);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Annuler"), this);
    HelpBtn = new QPushButton(QStringLiteral("&Aide"), this);

    auto* boutons = new QHBoxLayout;
    boutons->setSpacing(4);
    for (QPushButton* bouton : {OKBtn, CancelBtn, HelpBtn}) {
        // The dialog's width holds three buttons of the usual 75 pixels.
        bouton->setMinimumWidth(75);
        boutons->addWidget(bouton);
    }
    auto* choix = new QHBoxLayout;
    choix->setSpacing(4);
    choix->addWidget(NumVoieRG, 1);
    choix->addWidget(GroupeEdition(QStringLiteral("Axe"), logCB, nullptr, this), 1);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(4);
    page->addWidget(GroupeEdition(QStringLiteral("Fréquence Maxi"), EditMaxi, MaxiSpin, this));
    page->addWidget(GroupeEdition(QStringLiteral("Fréquence Mini"), EditMini, MiniSpin, this));
    page->addLayout(choix);
    page->addStretch();
    page->addLayout(boutons);
    setFixedSize(254, 223);

    connect(MaxiSpin, &TUpDown::Click, this, &TVoieXDlg::MaxiSpinClick);
    connect(MiniSpin, &TUpDown::Click, this, &TVoieXDlg::MiniSpinClick);
    connect(OKBtn, &QPushButton::clicked, this, &TVoieXDlg::OKBtnClick);
    // Plain reject: the input and axis choices are not copied to the channel.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TVoieXDlg::showEvent(QShowEvent* event)
{
    CentreSurEcran(*this);
    QDialog::showEvent(event);
    FormActivate();
    // Return then accepts the dialog straight away.
    OKBtn->setFocus();
}

// Works in three steps whose order matters: open both ranges fully, set both positions, then
// narrow each range by the other's position. With the maximum at 8 and the minimum at 3, the
// maximum may then go down to 4 and the minimum up to 7. Without a channel the controls stay as
// they are.
void TVoieXDlg::FormActivate()
{
    if (!voieLue) return;
    const Tvoie& v = *voieLue;
    // The bounds narrowed at the last opening would clamp a range loaded
    // since then: start again from the whole grid.
    MaxiSpin->SetMin(kMaxiMin);
    MaxiSpin->SetMax(kMaxiMax);
    MiniSpin->SetMin(kMiniMin);
    MiniSpin->SetMax(kMiniMax);
    MaxiSpin->SetPosition(PositionFrequence(v.maxi));
    MiniSpin->SetPosition(PositionFrequence(v.mini));
    MaxiSpin->SetMin(MiniSpin->Position() + 1);
    MiniSpin->SetMax(MaxiSpin->Position() - 1);
    // The texts come from the channel's own values, not from the arrows' positions.
    EditMini->setText(TexteFrequence(v.mini));
    EditMaxi->setText(TexteFrequence(v.maxi));
    // NumVoie counts from 1 and the buttons from 0: CH2 is 2 in the channel and index 1 here. An
    // input the group does not offer falls back to CH1.
    if (!NumVoieRG->SetItemIndex(v.NumVoie - 1)) NumVoieRG->SetItemIndex(0);
    logCB->setChecked(v.AxeLog);
}

void TVoieXDlg::MaxiSpinClick()
{
    // Done before the channel test, so the arrows stay at least one step apart even without a
    // channel: a maximum moved to 6 limits the minimum to 5.
    MiniSpin->SetMax(MaxiSpin->Position() - 1);
    if (!voieLue) return;
    voieLue->maxi = FrequencePosition(MaxiSpin->Position());
    EditMaxi->setText(TexteFrequence(voieLue->maxi));
}

void TVoieXDlg::MiniSpinClick()
{
    // The mirror of MaxiSpinClick: a minimum moved to 3 keeps the maximum at 4 or above.
    MaxiSpin->SetMin(MiniSpin->Position() + 1);
    if (!voieLue) return;
    voieLue->mini = FrequencePosition(MiniSpin->Position());
    EditMini->setText(TexteFrequence(voieLue->mini));
}

void TVoieXDlg::OKBtnClick()
{
    if (voieLue) {
        // Back from the button's index to the input number, the reverse of FormActivate. The
        // frequencies are not written here, as the arrow clicks have already stored them.
        voieLue->NumVoie = static_cast<TNumeroVoie>(NumVoieRG->ItemIndex() + 1);
        voieLue->AxeLog = logCB->isChecked();
    }
    accept();
}
