#pragma once

#include <QDialog>
#include <optional>

#include "gen/generator_settings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TRadioGroup;

// "Balayage automatique": the generator (family, port, speed, "Tester"
// that identifies it) and the plan of the sweep (from, to, points per
// decade, amplitude, settling time). "OK" takes a plan that can run beside
// the points already recorded (dejaEnregistres), else says why and stays
// open; "Abandon" takes nothing.
//
// Frequencies and amplitudes are typed with either decimal separator and an
// SI prefix ("1,5 kHz", "500m"); they are shown in the user's.
class TBalayageDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TBalayageDlg(QWidget* parent = nullptr);

    // Fills the controls; the ports present are listed again.
    void Montre(const TReglagesGenerateur& r);
    // What the controls hold, once "OK" has taken them.
    const TReglagesGenerateur& Reglages() const { return reglages_; }

    int dejaEnregistres = 0;

    QComboBox* FamilleCB;
    QComboBox* PortCB;
    QComboBox* VitesseCB;
    QPushButton* TesterBtn;
    QLabel* IdentiteL;
    QLineEdit* EditDe;
    QLineEdit* EditA;
    TRadioGroup* ParDecadeRG;
    QLineEdit* EditAmplitude;
    QSpinBox* StabilisationSpin;
    QLabel* NombreL;
    QLabel* ErreurL;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void TesterBtnClick();
    void OKBtnClick();

private:
    void CreeControles();
    void RemplitPorts(const QString& courant);
    // The controls read; nothing, with ErreurL saying why, when one does not.
    std::optional<TReglagesGenerateur> Lit();
    void MontreNombre();
    void Erreur(const QString& texte);

    TReglagesGenerateur reglages_;
};
