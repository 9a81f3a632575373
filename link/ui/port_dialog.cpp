#include "link/ui/port_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QVBoxLayout>
#include <array>

#include "link/port_probe.h"
#include "platform/ui/dialog_owner.h"

namespace
{

constexpr int kDernierPort = 50;

// Items run down the first column, then the next: COM1, COM2 and COM3 stand
// under each other, as users have always seen them.
void PlaceItems(QGroupBox* groupe, QButtonGroup* items, int colonnes)
{
    auto* grille = static_cast<QGridLayout*>(groupe->layout());
    const QList<QAbstractButton*> boutons = items->buttons();
    const int parColonne = (static_cast<int>(boutons.size()) + colonnes - 1) / colonnes;
    for (int i = 0; i < boutons.size(); ++i)
        grille->addWidget(boutons[i], i % parColonne, i / parColonne);
}

QGroupBox* RadioGroup(QWidget* parent, const QString& titre, QButtonGroup*& items,
                      const QStringList& textes, int colonnes)
{
    auto* groupe = new QGroupBox(titre, parent);
    // Tight, so that the six lines of instructions fit the fixed height.
    auto* grille = new QGridLayout(groupe);
    grille->setContentsMargins(8, 2, 8, 0);
    grille->setVerticalSpacing(0);
    items = new QButtonGroup(groupe);
    for (int i = 0; i < textes.size(); ++i)
        items->addButton(new QRadioButton(textes[i], groupe), i);
    PlaceItems(groupe, items, colonnes);
    return groupe;
}

void Selectionne(QButtonGroup* items, int index)
{
    if (QAbstractButton* bouton = items->button(index)) bouton->setChecked(true);
}

int IndexVitesse(qint32 vitesse)
{
    for (std::size_t i = 0; i < kVitesses.size(); ++i)
        if (kVitesses[i] == vitesse) return static_cast<int>(i);
    return 0;
}

QPlainTextEdit* Consignes(QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setPlainText(QStringLiteral("Sur l'oscilloscope appuyez sur le bouton Utility\n"
                                      "Sélectionnez le menu vers RS232\n"
                                      "Réglez à 9600 No Ln8 Stp1 Xon\n"
                                      "Pour MTX3252 : choisir la vitesse\n"
                                      "Pour OX8050 : sélectionner Utility HC/REM\n"
                                      "sélectionner RS232 par le bouton REM:"));
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    const double marge = memo->frameWidth() + memo->document()->documentMargin();
    memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * 6 + static_cast<int>(2 * marge) + 2);
    QPalette grise = memo->palette();
    grise.setColor(QPalette::Base, grise.color(QPalette::Window));
    memo->setPalette(grise);
    return memo;
}

} // namespace

TComCfgDlg::TComCfgDlg(TReglagesPort reglagesPort, TReglagesLiaison& reglagesLiaison,
                       QWidget* parent)
    : QDialog(parent), reglages(std::move(reglagesPort)), liaison(reglagesLiaison)
{
    setWindowTitle(QStringLiteral("Configuration du port RS232"));
    Comports = RadioGroup(this, QStringLiteral("&Com:"), ComportsItems, {}, 4);
    Memo1 = Consignes(this);
    BaudRG = RadioGroup(this, QStringLiteral("Vitesse"), BaudItems,
                        {"9600", "19200", "38400", "57600"}, 2);
    HandShakeRG = RadioGroup(this, QStringLiteral("Handshake"), HandShakeItems,
                             {"XON/XOFF", "DTR/DSR", "Aucun"}, 3);
    CLSCB = new QCheckBox(QStringLiteral("Envoi de CLS (Clear Satus) au démarrage"), this);
    TraceCB =
        new QCheckBox(QStringLiteral("Génération de fichiers kovalt.trc et kovalt.log"), this);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Abandon"), this);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(OKBtn);
    boutons->addWidget(CancelBtn);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 4, 8, 6);
    page->setSpacing(2);
    page->addWidget(Comports);
    page->addWidget(Memo1, 1);
    page->addWidget(BaudRG);
    page->addWidget(HandShakeRG);
    page->addWidget(CLSCB);
    page->addWidget(TraceCB);
    page->addLayout(boutons);
    AjusteHauteur();

    connect(OKBtn, &QPushButton::clicked, this, &TComCfgDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TComCfgDlg::FormActivate()
{
    // Shown as it is, so a box ticked and then abandoned does not come
    // back ticked and get stored by the next "OK".
    CLSCB->setChecked(liaison.withCLS);
    Selectionne(HandShakeItems, liaison.HandShake);
    Selectionne(BaudItems, IndexVitesse(reglages.LitVitesse()));
    RemplitPorts();
}

void TComCfgDlg::RemplitPorts()
{
    qDeleteAll(ComportsItems->buttons());
    NumPort.clear();
    const int courant = reglages.LitNumero();
    const TComPortTable ports = reglages.LitPorts();
    for (int n = 1; n <= kDernierPort; ++n) {
        // The current port stays on offer while it is away (an adapter
        // unplugged): once it is back, "OK" keeps it.
        if (n != courant && !PortComPresent(ports, n)) continue;
        auto* item = new QRadioButton(ports.Name(n), Comports);
        item->show(); // now, so the height below counts it
        ComportsItems->addButton(item, static_cast<int>(NumPort.size()));
        NumPort.push_back(n);
        if (n == courant) item->setChecked(true);
    }
    PlaceItems(Comports, ComportsItems, 4);
    if (!ComportsItems->checkedButton()) Selectionne(ComportsItems, 0);
    AjusteHauteur();
}

void TComCfgDlg::AjusteHauteur()
{
    // The designed size holds two rows of ports; a machine with more makes
    // the dialog taller instead of piling the controls on top of each other.
    Comports->updateGeometry();
    setFixedSize(QSize(305, 388).expandedTo(minimumSizeHint()));
}

void TComCfgDlg::OKBtnClick()
{
    const int port = ComportsItems->checkedId();
    if (port >= 0) reglages.EcritNumero(NumPort[static_cast<std::size_t>(port)]);
    liaison.withCLS = CLSCB->isChecked();
    // Nothing selected only when the stored handshake was out of range:
    // keep it rather than store a value that names no handshake.
    const int handShake = HandShakeItems->checkedId();
    if (handShake >= 0) liaison.HandShake = static_cast<ThandShake>(handShake);
    const int vitesse = BaudItems->checkedId();
    reglages.EcritVitesse(kVitesses[static_cast<std::size_t>(vitesse < 0 ? 0 : vitesse)]);
    accept();
}

bool TComCfgDlg::TraceDemandee() const
{
    return TraceCB->isChecked();
}

void TComCfgDlg::showEvent(QShowEvent* event)
{
    CentreSurEcran(*this);
    FormActivate();
    QDialog::showEvent(event);
}
