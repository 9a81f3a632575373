#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;

// Asked before a transfer to Tracelia: the comment line, an optional named
// parameter (name, unit, value) and whether the data open a new file or add
// a page. Created once at start-up; what the user typed stays for the next
// transfer. The exports read and set the controls directly.
class TConstanteDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TConstanteDlg(QWidget* parent = nullptr);

    // NewPageItems ids, the item indexes the exports read and set.
    enum { kNouveauFichier = 0, kNouvellePage = 1 };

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
