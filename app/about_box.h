#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "link/link_state.h"

class QLabel;
class QPushButton;

// The About box: version, supported models, the maker's contact lines and
// the identity of the instrument on the line, read from the link state each
// time the box is shown. The main window owns the link state; the box only
// reads it and must not outlive it.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(const TEtatLiaison& etat, QWidget* parent = nullptr);

    // Both come from the settings file; the defaults name nobody.
    void SetContact(const QStringList& lignes);
    void SetAdresseMiseAJour(const QString& adresse);

    void FormActivate();
    // "Version à jour": opens the update page in the user's browser.
    void BitBtn1Click();

    QLabel* ContactLabel;
    QLabel* LabelVersion;
    QPushButton* OKBtn;
    QPushButton* BitBtn1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const TEtatLiaison& etat;
    QString adresseMiseAJour = QStringLiteral("https://example.org/kovalt/mises-a-jour");
};
