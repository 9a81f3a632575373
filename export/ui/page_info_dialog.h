#pragma once

#include <QDialog>

#include "export/osc_payload.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;

// Asked before a transfer to Tracelia: the comment line, an optional named
// parameter (name, unit, value) and whether the data open a new file or add
// a page. Created once at start-up; what the user typed stays for the next
// transfer. The exports read what it holds, and choose "Nouvelle page"
// after an oscilloscope export, through the two functions below.
class TConstanteDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TConstanteDlg(QWidget* parent = nullptr);

    // NewPageItems ids, the item indexes.
    enum { kNouveauFichier = 0, kNouvellePage = 1 };

    // What the dialog holds for the next export.
    TRenseignementsPage Renseignements() const;
    void ChoisitNouvellePage();

    QLineEdit* NomConstEdit;
    QLineEdit* UniteConstEdit;
    QLineEdit* ValeurConstEdit;
    QLineEdit* EditComm;
    QGroupBox* NewPageCB;
    QButtonGroup* NewPageItems;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

protected:
    void showEvent(QShowEvent* event) override;
};
