/*
 * Builds the form once in its constructor and afterwards only reads or moves what the widgets
 * hold. The widgets are the sole copy of the data: Renseignements takes a fresh snapshot of them
 * and ChoisitNouvellePage changes the choice the next snapshot reports. Accepting or cancelling
 * leaves the texts as they are.
 */
#include "export/ui/page_info_dialog.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/dialog_owner.h"

namespace
{

// The caller creates the fields as children of the dialog; adding them to this layout moves them
// under the group box, which then deletes them.
QGroupBox* Parametre(QWidget* parent, QLineEdit* nom, QLineEdit* unite, QLineEdit* valeur)
{
    auto* groupe = new QGroupBox(QStringLiteral("Paramètre"), parent);
    auto* champs = new QFormLayout(groupe);
    champs->addRow(QStringLiteral("Nom"), nom);
    champs->addRow(QStringLiteral("Unité"), unite);
    champs->addRow(QStringLiteral("Valeur"), valeur);
    return groupe;
}

QGroupBox* Commentaire(QWidget* parent, QLineEdit* commentaire)
{
    auto* groupe = new QGroupBox(QStringLiteral("Commentaire"), parent);
    (new QVBoxLayout(groupe))->addWidget(commentaire);
    return groupe;
}

} // namespace

TConstanteDlg::TConstanteDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Renseignements sur la page courante"));
    NomConstEdit = new QLineEdit(this);
    UniteConstEdit = new QLineEdit(this);
    ValeurConstEdit = new QLineEdit(this);
    EditComm = new QLineEdit(this);

    NewPageCB = new QGroupBox(QStringLiteral("Données vers Tracelia"), this);
    NewPageItems = new QButtonGroup(this);
    auto* choix = new QHBoxLayout(NewPageCB);
    const auto item = [&](const QString& texte, int id) {
        auto* radio = new QRadioButton(texte, NewPageCB);
        NewPageItems->addButton(radio, id);
        choix->addWidget(radio);
    };
    item(QStringLiteral("Nouveau fichier"), kNouveauFichier);
    item(QStringLiteral("Nouvelle page"), kNouvellePage);
    // checkedId gives -1 while no button is checked, so one is chosen before the dialog is first
    // shown.
    NewPageItems->button(kNouveauFichier)->setChecked(true);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Annuler"), this);
    HelpBtn = new QPushButton(QStringLiteral("&Aide"), this);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(OKBtn);
    boutons->addWidget(CancelBtn);
    boutons->addWidget(HelpBtn);

    auto* page = new QVBoxLayout(this);
    page->addWidget(Parametre(this, NomConstEdit, UniteConstEdit, ValeurConstEdit));
    page->addWidget(Commentaire(this, EditComm));
    page->addWidget(NewPageCB);
    page->addLayout(boutons);
    // Taken once the layout is complete, as the hint depends on its contents. The width is at
    // least 360 and the height stays the hint's: 300 x 280 becomes 360 x 280.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TRenseignementsPage TConstanteDlg::Renseignements() const
{
    return {NomConstEdit->text(), UniteConstEdit->text(), ValeurConstEdit->text(), EditComm->text(),
            NewPageItems->checkedId() == kNouvellePage};
}

void TConstanteDlg::ChoisitNouvellePage()
{
    NewPageItems->button(kNouvellePage)->setChecked(true);
}

void TConstanteDlg::showEvent(QShowEvent* event)
{
    CentreSurEcran(*this);
    QDialog::showEvent(event);
    // Focus returns to OK at each showing, so the kept values can be confirmed from the keyboard
    // without entering a field.
    OKBtn->setFocus();
}
