#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "bode/graph.h"
#include "bode/measurement_cycle.h"
#include "bode/model_setup.h"
#include "display/figure.h"
#include "display/frequency_graph.h"
#include "gen/generator_settings.h"
#include "platform/ui/file_dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class QTimer;
class QToolButton;
class TBalayage;
class TBalayageDlg;
class TPaintBox;
class TBodeForm;
class TCanalCommande;
class TConstanteDlg;
class TFormDDE;
class TRadioGroup;
class TVoieXDlg;
class TVoiesDlg;
struct TEtatLiaison;

// What the frequency-response window borrows from the program; every piece
// outlives the window.
struct TLiensMultimetre {
    TCanalCommande& canal;       // the main window's command channel
    const TEtatLiaison& etat;    // the main window's link state (the family)
    TVoiesDlg& voiesDlg;         // the channel dialog
    TVoieXDlg& voieXDlg;         // the frequency-axis dialog
    TConstanteDlg& constanteDlg; // the page-information dialog
    TFormDDE& formDDE;           // clipboard and host transfers
    // Enables or disables the main window's "Acquérir".
    std::function<void(bool)> ActiveAcquerir;
    // "Quitter": closes the main window, which ends the program.
    std::function<void()> FermeProgramme;
    // The long hint of the control under the pointer, for the main
    // window's status line; none when empty.
    std::function<void(const QString&)> ShowHint;
};

// The window of the frequency-response mode ("Diagramme de Bode"): the
// graph, the five channel panels, the measurement cycle with its continuous
// update, the channel dialogs, the configuration files, the exports and the
// automatic sweep with a programmable generator.
//
// Made once, on the first "Multimètre", and kept: closing it hides it and
// writes the configuration next to the program. It owns the graph and the
// cycle. Controls and fields are public, as the handlers that drive them by
// name; the three seams below let tests answer the window's questions.
class TMultimetreForm : public QWidget, private TVueMesure
{
    Q_OBJECT
public:
    explicit TMultimetreForm(TLiensMultimetre liens, QWidget* parent = nullptr);
    ~TMultimetreForm() override;

    // A plain message box; an empty text is the failed one-shot reading.
    std::function<void(const QString&)> MontreMessage;
    // The "Confirmer" box with "&Oui" and "&Non"; true for "&Oui".
    std::function<bool(const QString&)> Confirme;
    // The chosen file name, empty when cancelled.
    std::function<QString(const TChoixFichier&)> ChoisitFichier;

    // The generator this run was given (the simulated one of --simulate):
    // "Balayage automatique" offers it, and the settings keep the user's.
    std::optional<TReglagesGenerateur> GenerateurDuLancement;

    QString FichierConfig;
    bool dataSaved = false;
    Tgraphe graphe;
    TCycleMesure cycle;
    // The Bode diagram's model, kept with the set-up in the .kv files.
    TReglageBode ModeleBode;
    // Made on the first "Bode", a child of this window.
    TBodeForm* BodeForm = nullptr;

    // Tool bar.
    QToolButton* FileSaveBtn;
    QToolButton* ClipSaveBtn;
    QToolButton* TraceliaSaveBtn;
    QToolButton* ResetDataBtn;
    QToolButton* UndoBtn;
    QToolButton* EnregistreBtn;
    QToolButton* StopBtn;
    QToolButton* SauveConfigBtn;
    QToolButton* ChargeConfigBtn;
    QToolButton* EXitBtn;
    QToolButton* BodeBtn;
    QToolButton* BalayageBtn;
    TBalayageDlg* BalayageDlg;

    TPaintBox* Oscillo;
    QLabel* LabelErreurlecture;
    QLabel* LabelErreur;
    QLabel* LabelMesure;

    QWidget* PanelValeur;
    // By channel index, which is also each box's tag: GroupBoxFreq,
    // GroupBox4, GroupBox3, GroupBox1, GroupBox2 with their labels Label1 to
    // Label5. Each channel is shown in its own box and label.
    std::array<QGroupBox*, 5> GroupBoxes;
    std::array<QLabel*, 5> Labels;
    QGroupBox* MaJgb;
    QCheckBox* MesureCB;
    QLineEdit* EnregistreEdit;
    QLabel* PanelErreur;
    TRadioGroup* NewPageCB;
    QStatusBar* StatusBar;
    std::array<QLabel*, 5> Panels;
    QTimer* Timer;

    void FormActivate();
    void FormClose();
    void OscilloPaint(QPainter& canvas);
    // Also when a long conversation takes or gives back the line: no
    // one-shot reading while an acquisition or a connection attempt holds
    // it; the continuous update's last tick is still recorded.
    void MetAJourCommandes() override;
    void AfficheVoies();

    void EnregistreBtnClick();
    void UndoBtnClick();
    void ResetDataBtnClick();
    void StopBtnClick();
    void MesureCBClick();
    void VoieClick(int tag);
    void GroupBoxFreqClick();
    void ExitItemClick();
    void SaveItemClick();
    void FileSaveBtnClick();
    void ClipSaveBtnClick();
    void TraceliaSaveBtnClick();
    void SauveConfigItemClick();
    void ChargeconfigItemClick();
    // "Bode": the diagram of the points, following them.
    void BodeBtnClick();
    // "Balayage": the dialog, then the sweep once the line can be had; the
    // record and set-up buttons are off while it runs, "Stop" ends it.
    void BalayageBtnClick();
    bool BalayageEnCours() const { return balayage_ != nullptr; }

    void LitConfig(const QString& NomFichier);
    void EcritConfig(const QString& NomFichier);

    // The graph's figure, as "Copier l'image", "Enregistrer l'image…" and
    // "Imprimer…" of its menu and keys make it: nothing before a point is
    // recorded (multimeter_window_figure.cpp).
    std::optional<TFigure> Figure() const;

signals:
    // The points or the channels changed (a point recorded or undone, a
    // reset, a channel set up): what follows them is drawn again.
    void GrapheChange();

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class TSauvegarde { annulee, faite, echouee };

    void CreeControles(); // multimeter_window_layout.cpp
    void OffreFigureGraphe();
    void ConnecteControles();
    void LieVoies();
    void AppliqueTimer(bool actif);
    bool EnregistreEditKeyPress(QKeyEvent* touche);
    TSauvegarde SauveDonnees();
    // The sweep itself (multimeter_window_sweep.cpp).
    void Balaye(const TReglagesGenerateur& r);
    // What the settings keep of the generator chosen in the dialog.
    TReglagesGenerateur AGarder(const TReglagesGenerateur& choisis) const;

    // What the measurement cycle shows (multimeter_window_view.cpp).
    void DebutMesure() override;
    void DebutTick() override;
    void LegendeVoie(int voie, const QString& legende) override;
    void HintVoie(int voie, const QString& hint) override;
    void Panneau(int numero, const QString& texte) override;
    void MontreErreur() override;
    void MessageVide() override;
    void ErreurEnregistrement(bool refuse) override;
    void Redessine() override;
    void FocusClavier() override;
    bool MiseAJourContinue() const override;

    TLiensMultimetre liens_;
    TBalayage* balayage_ = nullptr; // while a sweep runs
    // Where the last paint put the graph: what the live crosses are drawn on.
    TDessinGraphe dessin_;
    // When the points last changed, for the figure's caption: every change
    // of the points changes their count, a live cross or a channel set up
    // does not.
    QDateTime datePoints_;
    qint32 pointsDates_ = 0;
};
