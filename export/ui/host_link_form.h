#pragma once

#include <QMessageBox>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "export/named_table.h"
#include "platform/dde/client.h"
#include "platform/dde/server.h"

class TConstanteDlg;
class TgrapheOsc;
struct TEtatLiaison;

// What the host is asked to do with the clipboard, by ordinal.
enum Tenvoi : quint8 { eAdd, eLoad, ePlus, eAddCol, eFocus };

// The macro of a transfer ("CLIP|ADD", ...); empty for an ordinal outside Tenvoi.
QByteArray MacroTenvoi(Tenvoi ordre);

// The host-link form: carries the conversations with Tracelia and the
// exports both windows share. A window of its own that is never shown,
// created once at start-up and kept for the run.
//
// It owns the client conversation to Tracelia and the program's command
// server (service: the program file name up to its first ".", topic
// "ServeurDDE"), open from creation. The channel set, the link state and
// the page-information dialog are lent by whoever makes the windows and
// must outlive the form; without them the oscilloscope export does nothing
// and the page choice reads as "Nouveau fichier". Host commands reach the
// main window through the two signals. Messages go through MontreMessage,
// which tests replace.
class TFormDDE : public QWidget
{
    Q_OBJECT
public:
    explicit TFormDDE(QWidget* parent = nullptr);

    // Runs at creation: premiereFois, the host's path from the registry
    // and the command server.
    void FormCreate();

    // The acquisition's payload on the clipboard; with DDE, sent to the
    // host as a new file or page as the dialog says. Then the dialog shows
    // "Nouvelle page". Renames, may compact and windows the acquisition
    // (debutOsc, finOsc).
    void EnvoieDonneesOsc(bool DDE, bool UnePeriode);
    // The frequency-response points' payload (see TexteMult) on the
    // clipboard; with DDE, sent as the dialog says. The dialog is not changed.
    void EnvoieDonneesMult(const TTableNommee& table, bool DDE);

    // One transfer to the host: starts it when it is not running, opens a
    // conversation (a second attempt 2000 ms later), sends the macro and
    // closes. "Impossible de lancer Tracelia" once per run.
    void Execute(Tenvoi Ordre);
    // Starts the host when its running lock is free; then pauses 2000 ms
    // without serving the window, so it can open its service.
    void LanceTracelia();
    // Sends the macro of Ordre over the open conversation and closes it;
    // "Transfert non exécuté" when it could not be handed over.
    void EnvoieMacro(Tenvoi Ordre);
    // One transaction from the host: its first line is the command.
    // attendu: it came while the server was busy with earlier ones (see
    // TServeurDDE::OnExecuteMacro).
    void ServeurDDEExecuteMacro(const QStringList& Msg, bool attendu = false);

    TgrapheOsc* grapheOsc = nullptr;
    const TEtatLiaison* etat = nullptr;
    TConstanteDlg* ConstanteDlg = nullptr;

    TClientDDE ClientDDE;
    TServeurDDE ServeurDDE;
    bool premiereFois = true;
    qint32 debutOsc = 0;
    qint32 finOsc = -1;

    // A modal box with an OK button; tests record the calls instead.
    std::function<void(QMessageBox::Icon icone, const QString& titre, const QString& texte)>
        MontreMessage;

    static constexpr int kPauseHoteMs = 2000;

signals:
    // The host wants the main window in front.
    void FocusDemande();
    // The host wants a fresh acquisition back as a new page; connect it to
    // the main window's queued request, so the host's transaction ends first.
    void AcquisitionDemandee();
    // Another copy of the program, started on a file, hands it over: connect
    // it queued, since opening may show a box.
    void OuvertureDemandee(const QString& fichier);

private:
    bool NouvellePage() const;
    void ChoisitNouvellePage();
    void EnvoieTexte(const QString& texte, bool DDE);
    void Informe(const QString& texte);

    // An unknown command's box has been shown in the current run of
    // transactions: those the server hands over while its queue never
    // empties.
    bool apresBoite_ = false;
};
