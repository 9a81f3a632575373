#pragma once

#include <QDialog>
#include <functional>

#include "bode/catalogue.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TRadioGroup;
class Tvoie;
struct TEtatLiaison;

// Configuration of one measured channel of the frequency-response mode:
// which catalogue measurement, on which input (and reference input for the
// phase on the MTX family), its scale, name and comment; "&Activer" turns
// the channel on with these, "&Désactiver" turns it off.
//
// Created once at start-up and kept for the run. It loads the measurement
// catalogue at creation and owns it; MultimetreOK tells the main window
// whether one was found, which is what makes the frequency-response mode
// available. The channel to edit (VoieLue) belongs to the caller, who sets
// it before each exec(); the dialog edits it in place. It reads the model
// family from the link state, which outlives it.
class TVoiesDlg : public QDialog
{
    Q_OBJECT
public:
    // How the missing-catalogue message is shown: a plain message box unless
    // a test gives its own.
    using TMontreMessage = std::function<void(const QString&)>;

    explicit TVoiesDlg(const TEtatLiaison& etat, QWidget* parent = nullptr,
                       TMontreMessage montreMessage = {});

    TListeVoies ListeVoies;
    Tvoie* VoieLue = nullptr;
    bool MultimetreOK = false;

    QListWidget* ListeCommande;
    TRadioGroup* NumVoieRG;
    QLineEdit* EditMaxi;
    QLabel* UniteL1;
    QLineEdit* EditNom;
    TRadioGroup* NumVoieRefRG;
    QLineEdit* EditComm;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    void FormActivate();
    void ListeCommandeClick();
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreeControles();
    void ChargeCatalogue(const TMontreMessage& montreMessage);

    const TEtatLiaison& etat_;
};
