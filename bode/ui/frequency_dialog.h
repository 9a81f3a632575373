#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TRadioGroup;
class TUpDown;
class Tvoie;

// The frequency axis of the frequency-response mode: its range on the
// 1-2-5 grid, the input that measures the frequency and whether the axis is
// logarithmic. The arrows change the channel's range at once, so it stays
// even when the dialog is cancelled; "Source" and "Logarithmique" are taken
// on OK only.
//
// Created once at start-up and kept for the run. The channel (voieLue)
// belongs to the caller, who sets it before each exec().
class TVoieXDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TVoieXDlg(QWidget* parent = nullptr);

    Tvoie* voieLue = nullptr;

    QLineEdit* EditMaxi;
    TUpDown* MaxiSpin;
    QLineEdit* EditMini;
    TUpDown* MiniSpin;
    TRadioGroup* NumVoieRG;
    QCheckBox* logCB;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    void FormActivate();
    void MaxiSpinClick();
    void MiniSpinClick();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreeControles();
};
