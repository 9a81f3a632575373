// What the measurement cycle shows in the frequency-response window.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "bode/ui/multimeter_window.h"
#include "platform/ui/paint_box.h"

void TMultimetreForm::DebutMesure()
{
    LabelMesure->show();
    setCursor(Qt::WaitCursor);
    EnregistreBtn->setEnabled(false);
}

void TMultimetreForm::DebutTick()
{
    StopBtn->setEnabled(true);
    LabelErreurlecture->hide();
    LabelErreur->hide();
}

void TMultimetreForm::LegendeVoie(int voie, const QString& legende)
{
    Labels[static_cast<std::size_t>(voie)]->setText(legende);
}

void TMultimetreForm::HintVoie(int voie, const QString& hint)
{
    QLabel* l = Labels[static_cast<std::size_t>(voie)];
    l->setToolTip(hint);
    l->setStatusTip(hint);
}

void TMultimetreForm::Panneau(int numero, const QString& texte)
{
    // An input number off the five panels (from a hand-edited file) has no
    // panel to show in.
    if (numero < 0 || numero >= static_cast<int>(Panels.size())) return;
    QLabel* panneau = Panels[static_cast<std::size_t>(numero)];
    panneau->setText(texte);
    // A text longer than its panel is read whole under the pointer.
    panneau->setToolTip(texte);
}

void TMultimetreForm::MontreErreur()
{
    LabelErreur->show();
}

void TMultimetreForm::MessageVide()
{
    MontreMessage(QString());
}

void TMultimetreForm::ErreurEnregistrement(bool refuse)
{
    if (!refuse) {
        PanelErreur->clear();
        return;
    }
    PanelErreur->setText(QStringLiteral("Données incorrectes"));
    PanelErreur->show();
}

void TMultimetreForm::Redessine()
{
    Oscillo->repaint();
    emit GrapheChange();
}

void TMultimetreForm::FocusClavier()
{
    EnregistreEdit->setFocus();
}

bool TMultimetreForm::MiseAJourContinue() const
{
    return MesureCB->isChecked();
}
