/*
 * Builds a fixed-size dialog in code and fills its two variable labels from outside: the contact
 * lines through SetContact, the instrument's identity through FormActivate at each show. The
 * update button hands the stored address to the desktop only when it passes the web page test, and
 * otherwise tells the user. The address is kept as plain text and parsed at the click, so a bad
 * one shows up only then.
 */
#include "app/about_box.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/program_icon.h"
#include "platform/ui/dialog_owner.h"
#include "util/app_title.h"
#include "util/cp1252.h"

namespace
{

QLabel* Ligne(const QString& texte, QWidget* parent)
{
    auto* label = new QLabel(texte, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The box opens a web page, nothing else: a settings file that names a
// local file or another scheme would have the desktop run whatever handles it.
bool EstPageWeb(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == u"https" || url.scheme() == u"http");
}

} // namespace

TAboutBox::TAboutBox(const TEtatLiaison& etatLiaison, QWidget* parent)
    : QDialog(parent), etat(etatLiaison)
{
    setWindowTitle(QStringLiteral("A propos"));

    auto* icone = new QLabel(this);
    icone->setPixmap(IconeProgramme().pixmap(48, 48));
    auto* titre = new QLabel(QStringLiteral("Acquisition par oscilloscopes Kovalt"), this);
    QFont gras = titre->font();
    gras.setBold(true);
    titre->setFont(gras);
    auto* entete = new QHBoxLayout;
    entete->addWidget(icone);
    entete->addWidget(titre, 1);

    ContactLabel = Ligne(QString(), this);
    LabelVersion = Ligne(QString(), this);
    // The identity's length depends on the instrument and the box cannot grow, so a long one has
    // to wrap.
    LabelVersion->setWordWrap(true);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    BitBtn1 = new QPushButton(QStringLiteral("Version à jour"), this);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(BitBtn1);
    boutons->addStretch();
    boutons->addWidget(OKBtn);

    // Built on the dialog itself, the layout becomes the dialog's own; the widgets are its
    // children and Qt deletes them with it.
    auto* page = new QVBoxLayout(this);
    page->addLayout(entete);
    page->addWidget(Ligne(QStringLiteral("OX 80xx, 8100, 7520, MTX 3352, OX 6xxx"), this));
    page->addWidget(Ligne(QStringLiteral("Version 3.02 du 10/05/2016 pour Tracelia"), this));
    page->addWidget(ContactLabel);
    page->addWidget(LabelVersion);
    page->addStretch();
    page->addLayout(boutons);
    setFixedSize(349, 294);

    // Default lines, replaced as a whole by a later SetContact.
    SetContact(
        {QStringLiteral("Kovalt"), QStringLiteral("Assistance : voir la page des mises à jour")});
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn1, &QPushButton::clicked, this, &TAboutBox::BitBtn1Click);
}

void TAboutBox::SetContact(const QStringList& lignes)
{
    ContactLabel->setText(lignes.join(u'\n'));
}

void TAboutBox::SetAdresseMiseAJour(const QString& adresse)
{
    adresseMiseAJour = adresse;
}

void TAboutBox::FormActivate()
{
    LabelVersion->setText(FromCp1252(etat.IdentiteScope));
}

void TAboutBox::BitBtn1Click()
{
    // Strict parsing makes a malformed address invalid instead of mending it, so it fails the test
    // below.
    const QUrl url(adresseMiseAJour, QUrl::StrictMode);
    // openUrl is reached only for an accepted address. A refusal and a failed opening both fall
    // through to the message, which shows the text as it was given.
    if (EstPageWeb(url) && QDesktopServices::openUrl(url)) return;
    QMessageBox::information(this, TitreApplication(),
                             QStringLiteral("Impossible d'accéder à ") + adresseMiseAJour);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    CentreSurEcran(*this);
    FormActivate();
    QDialog::showEvent(event);
}
