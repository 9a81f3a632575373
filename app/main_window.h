#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "acquisition/acquisition_sequence.h"
#include "acquisition/acquisition_view.h"
#include "acquisition/channel_set.h"
#include "bode/model_setup.h"
#include "display/traces.h"
#include "export/table_reader.h"
#include "gen/generator_settings.h"
#include "link/command_channel.h"
#include "link/connection.h"
#include "link/link_settings.h"
#include "link/link_state.h"
#include "link/settings_store.h"
#include "platform/apd_com_port.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;
class TAboutBox;
class TBodeForm;
class TComCfgDlg;
class TConstanteDlg;
class TFormDDE;
class TMultimetreForm;
class TTracesForm;
class TPaintBox;
class TVoieXDlg;
class TVoiesDlg;

// The windows the main window works with, made after it as its children by
// whoever makes the program's windows (app/windows.h); the main window only
// keeps them, and uses them once it is shown.
struct TLiensOscillo {
    TAboutBox& AboutBox;
    TFormDDE& FormDDE; // clipboard, host transfers
    TComCfgDlg& ComCfgDlg;
    TVoiesDlg& VoiesDlg; // its MultimetreOK shows "Multimètre"
    TVoieXDlg& VoieXDlg;
    TConstanteDlg& ConstanteDlg;
};

// The oscilloscope window, the program's main window: the tool bar, the
// link status strip, the four channel panels, the trace surface and the
// status line. Closing it ends the program.
//
// It owns the serial component, the link state, the command channel, the
// connection, the channel set and the acquisition, and shows what they
// report (it is the view of the link and of the acquisition). It owns the
// frequency-response and traces windows once made. Its controls are public
// for the tests that press them; nothing below app/ reaches the window.
class TOscilloForm : public QWidget, public TVueAcquisition
{
    Q_OBJECT
public:
    explicit TOscilloForm(const TLiensOscillo& liens, QWidget* parent = nullptr);
    ~TOscilloForm() override;

    // Tool bar, in its order from the left.
    QWidget* ToolBar1;
    QToolButton* ResetBtn;
    QToolButton* FileSaveBtn;
    QToolButton* ClipSaveBtn;
    QToolButton* TraceliaSaveBtn;
    QToolButton* EnregistreBtn;
    QToolButton* StopBtn;
    QToolButton* MultimetreBtn;
    QCheckBox* XYBtn;
    QToolButton* ExitBtn;
    QToolButton* ToolButton4;

    QWidget* ProblemePanel;
    QLabel* AnalogLabel;

    // Channel panels, from the top: CH4, CH3, CH1, CH2.
    QGroupBox* GroupBox4;
    QGroupBox* GroupBox3;
    QGroupBox* GroupBox2;
    QGroupBox* GroupBox1;
    QProgressBar* gauge4;
    QProgressBar* gauge3;
    QProgressBar* gauge1;
    QProgressBar* Gauge2;
    QLineEdit* Nom4Edit;
    QLineEdit* Nom3Edit;
    QLineEdit* Nom1Edit;
    QLineEdit* Nom2Edit;
    QLineEdit* SignifEdit4;
    QLineEdit* SignifEdit3;
    QLineEdit* SignifEdit1;
    QLineEdit* SignifEdit2;

    TPaintBox* Oscillo;
    QLabel* PanelAide;

    TApdComPort VoieSerie;
    TEtatLiaison etat;
    TReglagesLiaison reglages; // read from the settings, edited by the port dialog
    TCanalCommande canal{VoieSerie, etat, *this};
    TConnexion connexion{VoieSerie, etat, reglages, canal, *this};
    TgrapheOsc grapheOsc;
    TAcquisition acquisition{
        VoieSerie, etat, canal, connexion, grapheOsc, *this, [this] { ReglePort(); }};
    bool premiereFois = true;
    // Set by a run whose line the command line chose (a simulated
    // instrument, a speed for the run): the settings keep the port or the
    // speed they were read with, whatever the run used.
    bool GardePortEnregistre = false;
    bool GardeVitesseEnregistree = false;
    // The generator this run offers the "Multimètre"'s sweep (the simulated one).
    std::optional<TReglagesGenerateur> GenerateurDuLancement;

    TAboutBox& AboutBox;
    TComCfgDlg& ComCfgDlg;
    TVoiesDlg& VoiesDlg;
    TVoieXDlg& VoieXDlg;
    TConstanteDlg& ConstanteDlg;
    TFormDDE& FormDDE;
    // Made on the first "Multimètre" and kept for the run.
    std::unique_ptr<TMultimetreForm> MultimetreForm;
    // Made on the first "Agrandir…" (or a file to open) and kept for the run.
    std::unique_ptr<TTracesForm> TracesForm;
    // The Bode diagram of a file given on the command line, with the model
    // of the set-up next to the program (TOscilloForm::OuvreFichier).
    TReglageBode ModeleFichier;
    std::unique_ptr<TBodeForm> BodeFichier;

    // How messages are shown: a modal box with the application title. Tests
    // record them instead.
    std::function<void(const QString&)> MontreMessage;

    // Tool bar handlers. "Voie série" (ResetBtnClick) closes the port, shows
    // the port dialog and connects again (ResetOscilloClick) as a
    // conversation of its own on the line.
    void ResetBtnClick();
    void ResetOscilloClick();
    void SaveItemClick();
    void ClipSaveBtnClick();
    void TraceliaSaveBtnClick();
    void EnregistreBtnClick();
    void StopBtnClick();
    void MultimetreBtnClick();
    void ExitBtnClick();
    void AboutItemClick();
    // "Agrandir…" of the trace view's menu, or a double click on it: the
    // traces window with the last acquisition.
    void AgrandirClick();
    // `kovalt FILE`: the Bode diagram of the "Multimètre"'s tables and of
    // the sweeps, the traces window for every other file (or one that does
    // not read, which it says).
    void OuvreFichier(const QString& nomFichier);

    // The file name chosen in the save dialog; empty when cancelled.
    QString ExecuteSaveDialog();
    void SaveData(const QString& nomFichier);

    // Which buttons and channel panels the link state and the last
    // acquisition allow.
    void MetAJourBoutons() override;
    // "Acquérir" and "Voie série" are disabled while an acquisition or a
    // connection attempt holds the line.
    void AppliqueLigne();
    void ShowHint(const QString& hint);

    // Runs once, after the window is first shown.
    void FormActivate();
    // Runs while the window closes, before it goes.
    void FormClose();

    // What the link and the acquisition ask of the window (main_window_view.cpp).
    void Aide(const QString& texte) override;
    void Alerte(const QString& texte, bool visible) override;
    void Remede(const QString& texte) override;
    void Titre(const QString& titre) override;
    void MontreXY(bool visible) override;
    bool UnCycle() const override;
    void Jauge(int voie, int maximum, int position) override;
    void MontreStop(bool visible) override;
    void ActiveAcquerir(bool actif) override;
    void Message(const QString& texte) override;

signals:
    void Fermee(); // the window has closed: the program ends

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void PremiereConnexion(); // the first activation's attempt, with the line held
    // The port dialog, whose trace option the next connection follows.
    void ReglePort();
    // A user's acquisition is redrawn, the host's sent back to it; both
    // then go to the traces window.
    void AcquisitionTerminee(bool pourHote, bool unCycle);
    void CreeControles(); // main_window_layout.cpp
    void ConnecteBoutons();
    void LieVoies();
    void PrepareVueTraces();
    void OuvreDiagramme(TTableLue table, const QString& nomFichier); // main_window_bode.cpp
    // At the end of an acquisition that read a channel: its traces for the
    // traces window and the figures, kept until the next such one.
    void FinAcquisition();
    TTraces traces_;
    void LieFermeturePort();
    void LitParametres();
    void EcritParametres();
    // True when a channel of the acquisition holds samples to save or send;
    // else says there is nothing, before any dialog.
    bool AcquisitionAEnregistrer();

    // The gauge and boxes of each channel's panel, by channel.
    struct TControlesVoie {
        QProgressBar* jauge;
        QLineEdit* nom;
        QLineEdit* signif;
    };
    std::array<TControlesVoie, 5> controlesVoie_{};
    // The last acquisition was saved or sent (the host's always is); nothing
    // reads it: closing the window asks nothing.
    bool DonneesSauvees = false;
    // Transfers to the host's current page; every export starts it again.
    int IndexData = 0;
    TParametres lus_;            // as the settings were read at creation
    bool acquerirPermis_ = true; // "Acquérir" as the window last set it, line aside
};
