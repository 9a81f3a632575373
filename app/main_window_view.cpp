/*
 * Carries out what the link and the acquisition ask of the window's display. Help texts, alerts
 * and new gauge ranges are repainted at once, since a caller may work on before the event loop
 * runs again.
 */
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include "app/main_window.h"
#include "platform/ui/paint_box.h"

// What the link and the acquisition show: texts, gauges, buttons and message boxes.

void TOscilloForm::Aide(const QString& texte)
{
    PanelAide->setText(texte);
    PanelAide->repaint();
}

void TOscilloForm::Alerte(const QString& texte, bool visible)
{
    AnalogLabel->setText(texte);
    AnalogLabel->setVisible(visible);
    if (visible) AnalogLabel->repaint();
}

void TOscilloForm::Remede(const QString& texte)
{
    ShowHint(texte);
}

void TOscilloForm::Titre(const QString& titre)
{
    setWindowTitle(titre);
}

void TOscilloForm::MontreXY(bool visible)
{
    XYBtn->setVisible(visible);
    // A hidden box left checked would still make UnCycle true.
    if (!visible) XYBtn->setChecked(false);
}

bool TOscilloForm::UnCycle() const
{
    return XYBtn->isChecked();
}

void TOscilloForm::Jauge(int voie, int maximum, int position)
{
    // voie runs from 0 to 4. A negative maximum moves the bar without changing its range; with
    // maximum 0 and position 5, the range becomes 1 and the value 1.
    QProgressBar* jauge = controlesVoie_[voie].jauge;
    // A range of 0..0 would turn the bar into a busy indicator.
    if (maximum >= 0) jauge->setMaximum(std::max(1, maximum));
    jauge->setValue(std::min(position, jauge->maximum()));
    if (maximum >= 0) jauge->repaint();
}

void TOscilloForm::MontreStop(bool visible)
{
    StopBtn->setVisible(visible);
}

void TOscilloForm::ActiveAcquerir(bool actif)
{
    acquerirPermis_ = actif;
    AppliqueLigne();
}

void TOscilloForm::Message(const QString& texte)
{
    MontreMessage(texte);
}
