#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "link/link_settings.h"
#include "platform/com_ports.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

// The serial component's two settings the port dialog edits, and the
// devices its port numbers stand for, reached through accessors so the
// dialog does not depend on the component.
struct TReglagesPort {
    std::function<int()> LitNumero;
    std::function<void(int)> EcritNumero;
    std::function<qint32()> LitVitesse;
    std::function<void(qint32)> EcritVitesse;
    std::function<TComPortTable()> LitPorts;
};

// The serial-port dialog: port among those present (and the current one,
// present or not), speed, handshake,
// "*CLS" at start-up and the trace option. Each opening shows the live
// settings; "OK" writes them back, "Abandon" leaves them as they were. The
// trace option is no setting: it keeps its state for the run and is read by
// the reconnection that follows the dialog.
//
// Borrows the live link settings (withCLS, HandShake), which must outlive it.
// Radio groups: each QButtonGroup's ids are the item indexes.
class TComCfgDlg : public QDialog
{
    Q_OBJECT
public:
    TComCfgDlg(TReglagesPort reglages, TReglagesLiaison& liaison, QWidget* parent = nullptr);

    // Fills the dialog from the live settings; runs at each opening.
    void FormActivate();
    void OKBtnClick();
    bool TraceDemandee() const;

    QGroupBox* Comports;
    QButtonGroup* ComportsItems;
    QPlainTextEdit* Memo1;
    QGroupBox* BaudRG;
    QButtonGroup* BaudItems;
    QGroupBox* HandShakeRG;
    QButtonGroup* HandShakeItems;
    QCheckBox* CLSCB;
    QCheckBox* TraceCB;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RemplitPorts();
    void AjusteHauteur();

    TReglagesPort reglages;
    TReglagesLiaison& liaison;
    std::vector<int> NumPort; // port number of each item of Comports
};
