/*
 * Asks for the generator and the plan of a sweep, and lets them out only once the plan is
 * accepted. Montre copies the settings it is given into reglages_ and the controls; Lit goes the
 * other way without touching reglages_, which OKBtnClick replaces just before closing. After
 * "Abandon" Reglages therefore still returns what Montre was given. The generator test works from
 * the controls as they stand and leaves the settings alone.
 */
#include "bode/ui/sweep_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "bode/ui/edit_group.h"
#include "bode/ui/radio_group.h"
#include "gen/generator.h"
#include "gen/generator_error.h"
#include "link/number_reader.h"
#include "link/port_probe.h"
#include "platform/com_ports.h"
#include "util/number_format.h"

namespace
{

// Highest COM number looked for when the list is filled; a higher one can still be typed, as the
// port box is editable.
constexpr int kDernierPort = 36;
// In the order of the radio buttons: a button's position is an index into this array, in both
// directions.
constexpr std::array<int, 3> kParDecade = {5, 10, 20};
// The speed box is not editable, so a speed absent from here cannot be selected; a family's
// default speed has to be listed.
constexpr std::array<qint32, 5> kVitesses = {9600, 19200, 38400, 57600, 115200};

// A number typed with its unit or without: "1,5 kHz", "1.5k", "1500".
double LitAvecUnite(QString texte, const QStringList& unites)
{
    texte = texte.trimmed();
    // One unit at most is removed and the prefix stays for LitReel: "1,5 kHz" becomes "1,5 k". A
    // text without a unit goes through whole.
    for (const QString& u : unites)
        if (texte.endsWith(u, Qt::CaseInsensitive)) {
            texte.chop(u.size());
            break;
        }
    return LitReel(texte);
}

QString PortInconnu(const QString& port)
{
    return QStringLiteral("Port du générateur inconnu : « %1 » (COMn, un chemin comme "
                          "/dev/ttyUSB0 ou /dev/usbtmc0, ou tcp://adresse[:port])")
        .arg(port);
}

// The text must be one that LitAvecUnite reads back, since Lit reads each box again even when the
// user has not touched it.
QString TexteNombre(double v, const QString& unite)
{
    return ChaineAvecPrefixe(unite, v).trimmed();
}

} // namespace

TBalayageDlg::TBalayageDlg(QWidget* parent) : QDialog(parent)
{
    PrepareDialogue(*this, QStringLiteral("Balayage automatique"));
    CreeControles();
}

void TBalayageDlg::CreeControles()
{
    FamilleCB = new QComboBox(this);
    // The position in the box is used both as the TNomFamilleGen value and as the index into
    // kFamillesGen, so the items must keep the order of the table.
    for (const TFamilleGen& f : kFamillesGen) FamilleCB->addItem(QLatin1StringView(f.cle));
    PortCB = new QComboBox(this);
    PortCB->setEditable(true);
    PortCB->setToolTip(QStringLiteral("Voie série (COM5, /dev/ttyUSB0), USB (/dev/usbtmc0) ou "
                                      "réseau (tcp://192.168.1.20 ou tcp://adresse:port)"));
    VitesseCB = new QComboBox(this);
    for (const qint32 v : kVitesses) VitesseCB->addItem(QString::number(v));
    TesterBtn = new QPushButton(QStringLiteral("Tester"), this);
    IdentiteL = new QLabel(this);
    IdentiteL->setWordWrap(true);

    auto* generateur = new QGroupBox(QStringLiteral("Générateur"), this);
    auto* grilleGen = new QFormLayout(generateur);
    grilleGen->addRow(QStringLiteral("Famille"), FamilleCB);
    grilleGen->addRow(QStringLiteral("Port"), PortCB);
    grilleGen->addRow(QStringLiteral("Vitesse (bit/s)"), VitesseCB);
    grilleGen->addRow(TesterBtn, IdentiteL);

    EditDe = new QLineEdit(this);
    EditA = new QLineEdit(this);
    QStringList parDecade;
    for (const int n : kParDecade) parDecade << QString::number(n);
    ParDecadeRG = new TRadioGroup(QStringLiteral("Points par décade"), 3, parDecade, this);
    EditAmplitude = new QLineEdit(this);
    StabilisationSpin = new QSpinBox(this);
    StabilisationSpin->setRange(0, 60000);
    StabilisationSpin->setSingleStep(50);
    StabilisationSpin->setSuffix(QStringLiteral(" ms"));
    StabilisationSpin->setToolTip(
        QStringLiteral("Attente après chaque réglage, au moins dix périodes du signal"));
    NombreL = new QLabel(this);

    auto* plan = new QGroupBox(QStringLiteral("Balayage"), this);
    auto* grillePlan = new QFormLayout(plan);
    grillePlan->addRow(QStringLiteral("De"), EditDe);
    grillePlan->addRow(QStringLiteral("À"), EditA);
    grillePlan->addRow(ParDecadeRG);
    grillePlan->addRow(QStringLiteral("Amplitude (crête à crête)"), EditAmplitude);
    grillePlan->addRow(QStringLiteral("Stabilisation"), StabilisationSpin);
    grillePlan->addRow(NombreL);

    ErreurL = new QLabel(this);
    ErreurL->setWordWrap(true);
    QPalette rouge = ErreurL->palette();
    rouge.setColor(QPalette::WindowText, Qt::red);
    ErreurL->setPalette(rouge);
    auto* boutons = new QDialogButtonBox(this);
    OKBtn = boutons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    OKBtn->setDefault(true);
    CancelBtn = boutons->addButton(QStringLiteral("Abandon"), QDialogButtonBox::RejectRole);

    auto* page = new QVBoxLayout(this);
    page->addWidget(generateur);
    page->addWidget(plan);
    page->addWidget(ErreurL);
    page->addWidget(boutons);
    setMinimumWidth(380);

    connect(TesterBtn, &QPushButton::clicked, this, &TBalayageDlg::TesterBtnClick);
    // Connected to the button and not to the box's accepted signal, so that a refused plan leaves
    // the dialog open.
    connect(OKBtn, &QPushButton::clicked, this, &TBalayageDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // activated comes from a choice by the user, not from setCurrentIndex; Montre can thus select
    // the family without this replacing the saved speed.
    connect(FamilleCB, &QComboBox::activated, this, [this](int i) {
        VitesseCB->setCurrentText(QString::number(kFamillesGen[std::size_t(i)].vitesse));
    });
    // textEdited is silent on setText, which is why Montre refreshes the count itself.
    for (QLineEdit* e : {EditDe, EditA})
        connect(e, &QLineEdit::textEdited, this, &TBalayageDlg::MontreNombre);
    // A change of choice toggles two buttons, so the count is worked out twice; the last run sees
    // the new choice.
    for (int i = 0; i < ParDecadeRG->Count(); ++i)
        connect(ParDecadeRG->Item(i), &QAbstractButton::toggled, this, &TBalayageDlg::MontreNombre);
}

void TBalayageDlg::RemplitPorts(const QString& courant)
{
    PortCB->clear();
    const TComPortTable& ports = ProcessComPorts();
    for (int n = 1; n <= kDernierPort; ++n)
        if (PortComPresent(ports, n)) PortCB->addItem(ports.Name(n));
    PortCB->addItems(PeripheriquesUsbtmc());
    // A saved port that is not present now is still offered, first in the list, so that opening
    // the dialog does not lose it.
    if (!courant.isEmpty() && PortCB->findText(courant) < 0) PortCB->insertItem(0, courant);
    // On an editable box this sets the text itself, so an empty port shows as empty instead of the
    // first port listed.
    PortCB->setCurrentText(courant);
}

void TBalayageDlg::Montre(const TReglagesGenerateur& r)
{
    // Lit starts from this copy, so a setting that has no control comes back as it was given.
    reglages_ = r;
    FamilleCB->setCurrentIndex(r.famille);
    RemplitPorts(r.port);
    // A speed of zero or less stands for the family's own.
    VitesseCB->setCurrentText(
        QString::number(r.vitesse > 0 ? r.vitesse : FamilleGen(r.famille).vitesse));
    IdentiteL->clear();
    EditDe->setText(TexteNombre(r.plan.de, QStringLiteral("Hz")));
    EditA->setText(TexteNombre(r.plan.a, QStringLiteral("Hz")));
    const auto n = std::find(kParDecade.begin(), kParDecade.end(), r.plan.parDecade);
    // A density without a button falls back to position 1, 10 points per decade; 20 gives position
    // 2.
    ParDecadeRG->SetItemIndex(n == kParDecade.end() ? 1 : int(n - kParDecade.begin()));
    EditAmplitude->setText(TexteNombre(r.plan.amplitude, QStringLiteral("V")));
    StabilisationSpin->setValue(r.plan.stabilisationMs);
    ErreurL->clear();
    MontreNombre();
}

// Stops at the first problem, the port before the numbers, and writes it in ErreurL. Only
// readability is judged here; whether the plan can run is asked by OKBtnClick.
std::optional<TReglagesGenerateur> TBalayageDlg::Lit()
{
    TReglagesGenerateur r = reglages_;
    // currentIndex is -1 when nothing is selected; the first family is then taken.
    r.famille = static_cast<TNomFamilleGen>(std::max(FamilleCB->currentIndex(), 0));
    r.port = PortCB->currentText().trimmed();
    r.vitesse = VitesseCB->currentText().toInt();
    r.plan.de = LitAvecUnite(EditDe->text(), {QStringLiteral("Hz")});
    r.plan.a = LitAvecUnite(EditA->text(), {QStringLiteral("Hz")});
    // Without a selected button ItemIndex is -1, which must not reach the array: the first
    // density, 5, is used.
    r.plan.parDecade = kParDecade[std::size_t(std::max(ParDecadeRG->ItemIndex(), 0))];
    r.plan.amplitude =
        LitAvecUnite(EditAmplitude->text(), {QStringLiteral("Vpp"), QStringLiteral("V")});
    r.plan.stabilisationMs = StabilisationSpin->value();
    if (!LitAdresseGen(r.port)) {
        Erreur(PortInconnu(r.port));
        return std::nullopt;
    }
    // An unreadable number arrives as NaN, which no ordinary comparison would catch.
    for (const auto& [valeur, nom] :
         {std::pair{r.plan.de, "De"}, {r.plan.a, "À"}, {r.plan.amplitude, "Amplitude"}})
        if (std::isnan(valeur)) {
            Erreur(QStringLiteral("%1 : nombre illisible").arg(QString::fromUtf8(nom)));
            return std::nullopt;
        }
    return r;
}

void TBalayageDlg::Erreur(const QString& texte)
{
    ErreurL->setText(texte);
}

// Fills in only the range and the density, the other fields keeping their defaults. The plan is
// not submitted to Refus, so a count may show for a plan that "OK" then turns down. An empty list
// blanks the label.
void TBalayageDlg::MontreNombre()
{
    TPlanBalayage p;
    p.de = LitAvecUnite(EditDe->text(), {QStringLiteral("Hz")});
    p.a = LitAvecUnite(EditA->text(), {QStringLiteral("Hz")});
    p.parDecade = kParDecade[std::size_t(std::max(ParDecadeRG->ItemIndex(), 0))];
    const std::size_t n = p.Frequences().size();
    NombreL->setText(n == 0 ? QString() : QStringLiteral("%1 points").arg(n));
}

void TBalayageDlg::TesterBtnClick()
{
    ErreurL->clear();
    IdentiteL->clear();
    const QString port = PortCB->currentText().trimmed();
    const std::optional<TAdresseGen> adresse = LitAdresseGen(port);
    if (!adresse) return Erreur(PortInconnu(port));
    // Disabled during the exchange so that a second test cannot start on the same port.
    TesterBtn->setEnabled(false);
    IdentiteL->setText(QStringLiteral("Identification en cours..."));
    TGenerateur generateur(static_cast<TNomFamilleGen>(std::max(FamilleCB->currentIndex(), 0)),
                           *adresse, VitesseCB->currentText().toInt());
    try {
        const QString identite = generateur.Identifie();
        // An empty answer is still an answer, and is shown as such so that it does not look like a
        // test never made.
        IdentiteL->setText(identite.isEmpty() ? QStringLiteral("(identification vide)") : identite);
    } catch (const EGenerateur& e) {
        IdentiteL->clear();
        Erreur(e.message);
    }
    // Reached after a success and after an EGenerateur alike: the port is released for the sweep
    // and the button comes back.
    generateur.Ferme();
    TesterBtn->setEnabled(true);
}

void TBalayageDlg::OKBtnClick()
{
    const std::optional<TReglagesGenerateur> r = Lit();
    if (!r) return;
    // dejaEnregistres must be set by the caller before the dialog opens, as the refusal depends on
    // the points already recorded.
    const QString refus = r->plan.Refus(dejaEnregistres);
    if (!refus.isEmpty()) return Erreur(refus);
    reglages_ = *r;
    accept();
}
