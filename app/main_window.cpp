/*
 * Runs the oscilloscope window: it wires the controls to the serial line, the acquisition and the
 * other windows, and saves the settings on closing. The line's buttons ask the command channel or
 * the acquisition for work; the end of an acquisition comes back as a signal, which repaints the
 * trace surface or answers the host, then refreshes the traces kept for the traces window.
 * Controls must exist before anything is bound to them, and the bindings before the settings are
 * read.
 */
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>

#include "app/about_box.h"
#include "app/greek_shortcut.h"
#include "bode/bode_source.h"
#include "bode/ui/bode_window.h"
#include "bode/ui/channel_dialog.h"
#include "bode/ui/multimeter_window.h"
#include "display/trace_settings.h"
#include "display/trace_view.h"
#include "display/traces_figure.h"
#include "display/ui/traces_window.h"
#include "export/osc_file.h"
#include "export/ui/figure_actions.h"
#include "export/ui/host_link_form.h"
#include "export/ui/page_info_dialog.h"
#include "link/settings_store.h"
#include "link/ui/port_dialog.h"
#include "platform/ui/dialog_owner.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/paint_box.h"
#include "util/decimal_separator.h"

// The references may name dialogs that are not constructed yet, so this body binds them and must
// not call into them.
TOscilloForm::TOscilloForm(const TLiensOscillo& liens, QWidget* parent)
    : QWidget(parent), AboutBox(liens.AboutBox), ComCfgDlg(liens.ComCfgDlg),
      VoiesDlg(liens.VoiesDlg), VoieXDlg(liens.VoieXDlg), ConstanteDlg(liens.ConstanteDlg),
      FormDDE(liens.FormDDE)
{
    setWindowTitle(QStringLiteral("Oscilloscope Kovalt vers Tracelia"));
    QFont police = font();
    police.setFamily(QStringLiteral("Calibri"));
    setFont(police);
    // Sets the control pointers, which have no value before it; the bindings below dereference
    // them.
    CreeControles();
    // The window is laid out for this size; letting the user stretch it
    // would only stretch the trace surface.
    setFixedSize(898, 471);
    CentreSurEcran(*this);
    ConnecteBoutons();
    qApp->installEventFilter(new TRaccourciGrec(this));
    MontreMessage = [this](const QString& texte) { ShowMessage(texte, this); };
    LieVoies();
    PrepareVueTraces();
    LieFermeturePort();
    connect(&canal.Tour, &TTourLigne::LigneLongue, this, &TOscilloForm::AppliqueLigne);
    connect(&acquisition, &TAcquisition::AcquisitionTerminee, this,
            &TOscilloForm::AcquisitionTerminee);
    // Last, because the texts it puts in the name boxes reach the channel set through the signals
    // LieVoies connected.
    LitParametres();
}

TOscilloForm::~TOscilloForm()
{
    // Deleted here, while the channel and link state the multimeter window was given still exist.
    TracesForm.reset();
    MultimetreForm.reset();
    // The port outlives this body, so anything it reported while being destroyed would land in a
    // window already half gone.
    VoieSerie.OnTriggerAvail = nullptr;
    VoieSerie.disconnect(this);
}

void TOscilloForm::LieVoies()
{
    // The time channel has no panel of its own.
    controlesVoie_ = {{{gauge1, Nom1Edit, SignifEdit1},
                       {gauge1, Nom1Edit, SignifEdit1},
                       {Gauge2, Nom2Edit, SignifEdit2},
                       {gauge3, Nom3Edit, SignifEdit3},
                       {gauge4, Nom4Edit, SignifEdit4}}};
    // Entry 0 borrows CH1's controls, so indexing by a channel from 0 to 4 finds a real gauge. The
    // loop starts at 1, otherwise CH1's boxes would also write the time channel's name.
    for (int v = 1; v < 5; ++v) {
        TvoieOscillo& voie = grapheOsc.voie[v];
        // textChanged fires only on a change, so text already in the box is copied by hand.
        voie.NomSaisi = controlesVoie_[v].nom->text();
        voie.SignifSaisi = controlesVoie_[v].signif->text();
        connect(controlesVoie_[v].nom, &QLineEdit::textChanged, this,
                [&voie](const QString& texte) { voie.NomSaisi = texte; });
        connect(controlesVoie_[v].signif, &QLineEdit::textChanged, this,
                [&voie](const QString& texte) { voie.SignifSaisi = texte; });
    }
    // The samples are read at paint time, so a repaint after an acquisition shows the new ones.
    Oscillo->OnPaint = [this](QPainter& canvas) {
        OscilloPaint(canvas, Oscillo->size(), grapheOsc, etat.famille->pleineEchelle);
    };
}

// The trace view itself stays as it is: a menu and a double click open the
// traces window, and its figure is that of the last acquisition, whole.
void TOscilloForm::PrepareVueTraces()
{
    Oscillo->setFocusPolicy(Qt::ClickFocus);
    auto* agrandir = new QAction(QStringLiteral("Agrandir…"), Oscillo);
    connect(agrandir, &QAction::triggered, this, &TOscilloForm::AgrandirClick);
    Oscillo->addAction(agrandir);
    OffreFigure(*Oscillo, [this]() -> std::optional<TFigure> {
        if (traces_.Vide()) return std::nullopt;
        return FigurePleineVue(traces_, TracesEnPoints());
    });
    Oscillo->OnDblClick = [this] { AgrandirClick(); };
}

void TOscilloForm::AgrandirClick()
{
    if (!TracesForm) {
        TracesForm = std::make_unique<TTracesForm>(this);
        // FinAcquisition updates only an existing window, so a new one must be given the traces
        // acquired before it was made.
        TracesForm->Suit(traces_);
    }
    TracesForm->show();
    TracesForm->raise();
    TracesForm->activateWindow();
}

void TOscilloForm::OuvreFichier(const QString& nomFichier)
{
    std::optional<TTableLue> table = LitTable(nomFichier, nullptr);
    if (table && TableBode(*table)) return OuvreDiagramme(std::move(*table), nomFichier);
    AgrandirClick();
    TracesForm->Ouvre(nomFichier);
}

void TOscilloForm::FinAcquisition()
{
    // An acquisition that is not complete or read no channel leaves the previous traces in place.
    if (!acquisition.AcqFaite() || grapheOsc.NbreExporte() == 0) return;
    // The check box being shown stands for XY mode. isHidden reads the box's own state, where
    // isVisible would also be false whenever the window itself is not on screen.
    traces_ = TracesAcquisition(grapheOsc, *etat.famille, etat.NomOscillo,
                                QDateTime::currentDateTime(), !XYBtn->isHidden());
    if (TracesForm) TracesForm->Suit(traces_);
}

// The port closed under the program is bound to the first activation, which
// then does nothing: a closing never reconnects by itself.
void TOscilloForm::LieFermeturePort()
{
    connect(&VoieSerie, &TApdComPort::PortClose, this, &TOscilloForm::FormActivate);
}

void TOscilloForm::LitParametres()
{
    // The :: reaches the free function, hidden by this method of the same name. The result is kept
    // for EcritParametres, which may have to write the old port and speed back.
    lus_ = ::LitParametres();
    const TParametres& p = lus_;
    VoieSerie.SetComNumber(p.numero);
    VoieSerie.SetBaud(p.vitesse);
    reglages = p.liaison;
    for (int i = 1; i <= 4; ++i) {
        // Channels count from 1 and the stored lists from 0: CH1 takes noms[0], CH4 noms[3].
        controlesVoie_[i].nom->setText(p.noms[i - 1]);
        controlesVoie_[i].signif->setText(p.signifs[i - 1]);
    }
}

void TOscilloForm::EcritParametres()
{
    TParametres p;
    // A run on a borrowed line must not change the user's settings: with 9600 stored and a run at
    // 19200 under GardeVitesseEnregistree, 9600 is written back.
    p.numero = GardePortEnregistre ? lus_.numero : VoieSerie.ComNumber();
    p.vitesse = GardeVitesseEnregistree ? lus_.vitesse : VoieSerie.Baud();
    p.liaison = reglages;
    for (int i = 1; i <= 4; ++i) {
        p.noms[i - 1] = grapheOsc.voie[i].NomSaisi;
        p.signifs[i - 1] = grapheOsc.voie[i].SignifSaisi;
    }
    // Said before the program ends: the next start would not have them.
    const QString echec = ::EcritParametres(p);
    if (!echec.isEmpty()) MontreMessage(echec);
}

void TOscilloForm::ConnecteBoutons()
{
    const auto lie = [this](QToolButton* bouton, void (TOscilloForm::*handler)()) {
        connect(bouton, &QToolButton::clicked, this, handler);
    };
    lie(ResetBtn, &TOscilloForm::ResetBtnClick);
    lie(FileSaveBtn, &TOscilloForm::SaveItemClick);
    lie(ClipSaveBtn, &TOscilloForm::ClipSaveBtnClick);
    lie(TraceliaSaveBtn, &TOscilloForm::TraceliaSaveBtnClick);
    lie(EnregistreBtn, &TOscilloForm::EnregistreBtnClick);
    lie(StopBtn, &TOscilloForm::StopBtnClick);
    lie(MultimetreBtn, &TOscilloForm::MultimetreBtnClick);
    lie(ExitBtn, &TOscilloForm::ExitBtnClick);
    lie(ToolButton4, &TOscilloForm::AboutItemClick);
}

void TOscilloForm::ResetBtnClick()
{
    // Takes the line first, so the port is not closed in the middle of another exchange on it.
    canal.Tour.Demande(cvConnexion, this, [this] { ResetOscilloClick(); });
}

void TOscilloForm::ResetOscilloClick()
{
    connexion.Reconnecte([this] { ReglePort(); });
}

void TOscilloForm::ReglePort()
{
    // The dialog's answer is not tested, so the trace option is passed on after a cancel too.
    ComCfgDlg.exec();
    connexion.DemandeTrace(ComCfgDlg.TraceDemandee());
}

void TOscilloForm::AcquisitionTerminee(bool pourHote, bool unCycle)
{
    DonneesSauvees = pourHote;
    if (pourHote) {
        FormDDE.EnvoieDonneesOsc(true, unCycle);
        IndexData = 0;
    } else {
        Oscillo->repaint();
    }
    FinAcquisition();
}

void TOscilloForm::SaveItemClick()
{
    if (!AcquisitionAEnregistrer()) return;
    const QString nom = ExecuteSaveDialog();
    if (!nom.isEmpty()) SaveData(nom);
}

bool TOscilloForm::AcquisitionAEnregistrer()
{
    if (grapheOsc.NbreExporte() > 0) return true;
    MontreMessage(QStringLiteral("Aucune acquisition à enregistrer"));
    return false;
}

QString TOscilloForm::ExecuteSaveDialog()
{
    return ExecuteDialogueFichier(
        this, {true,
               QStringLiteral("Sauvegarde des données"),
               {QStringLiteral("Tracelia (*.rw3)"), QStringLiteral("Tableur ASCII (*.txt)")},
               QStringLiteral("rw3")});
}

void TOscilloForm::SaveData(const QString& nomFichier)
{
    QString erreur;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ecrit =
        ::SaveData(nomFichier, grapheOsc, etat.NomOscillo, DecimalSeparator(), &erreur);
    // Restored before any message, which would otherwise appear under the wait cursor; each set
    // needs its one restore, as Qt stacks them.
    QApplication::restoreOverrideCursor();
    if (ecrit)
        DonneesSauvees = true;
    else
        MontreMessage(erreur);
}

void TOscilloForm::ClipSaveBtnClick()
{
    IndexData = 0;
    FormDDE.EnvoieDonneesOsc(false, UnCycle());
}

void TOscilloForm::TraceliaSaveBtnClick()
{
    if (!AcquisitionAEnregistrer() || ConstanteDlg.exec() != QDialog::Accepted) return;
    IndexData = 0;
    FormDDE.EnvoieDonneesOsc(true, UnCycle());
    DonneesSauvees = true;
}

void TOscilloForm::EnregistreBtnClick()
{
    // Only asks: the result comes back through AcquisitionTerminee.
    acquisition.DemandeAcquisition();
}

void TOscilloForm::StopBtnClick()
{
    canal.Arrete();
}

void TOscilloForm::MultimetreBtnClick()
{
    if (!MultimetreForm) {
        MultimetreForm = std::make_unique<TMultimetreForm>(
            TLiensMultimetre{canal, etat, VoiesDlg, VoieXDlg, ConstanteDlg, FormDDE,
                             [this](bool actif) { ActiveAcquerir(actif); }, [this] { close(); },
                             [this](const QString& aide) { ShowHint(aide); }},
            this);
        // Passed once, at creation, so PrepareLigne must have run before the first click.
        MultimetreForm->GenerateurDuLancement = GenerateurDuLancement;
    }
    MultimetreForm->show();
    MultimetreForm->raise();
}

void TOscilloForm::ExitBtnClick()
{
    close();
}

void TOscilloForm::AboutItemClick()
{
    AboutBox.exec();
}

void TOscilloForm::MetAJourBoutons()
{
    EnregistreBtn->setVisible(!etat.OscilloNonBranche);
    // Saving and sending need a completed acquisition.
    FileSaveBtn->setVisible(acquisition.AcqFaite());
    TraceliaSaveBtn->setVisible(acquisition.AcqFaite());
    ActiveAcquerir(true);
    MultimetreBtn->setVisible(VoiesDlg.MultimetreOK);
    GroupBox4->setVisible(etat.quatreVoies);
    GroupBox3->setVisible(etat.quatreVoies);
    grapheOsc.AdapteAuxVoies(etat.quatreVoies);
}

void TOscilloForm::AppliqueLigne()
{
    // The two conditions are kept apart so neither is lost: permission given while Longue() is
    // true changes nothing on screen, and the next LigneLongue signal with the line free enables
    // the button without a new call.
    EnregistreBtn->setEnabled(acquerirPermis_ && !canal.Tour.Longue());
    ResetBtn->setEnabled(!canal.Tour.Longue());
}

void TOscilloForm::ShowHint(const QString& hint)
{
    PanelAide->setText(hint);
}

void TOscilloForm::FormActivate()
{
    if (!premiereFois) return;
    // Cleared before connecting, so that a port-closed notice raised by the
    // attempt, which lands here too, does nothing.
    premiereFois = false;
    // A host request served before this connects on its own.
    canal.Tour.Essaie(cvConnexion, [this] { PremiereConnexion(); });
}

void TOscilloForm::PremiereConnexion()
{
    connexion.ConnecteOscillo();
    // The flag is negative: true means the oscilloscope is still not connected.
    if (!etat.OscilloNonBranche) return;
    QString texte =
        QStringLiteral("Vérifier la voie série et cliquer sur le bouton \"Voie série\"");
    if (!connexion.DernierRemede().isEmpty())
        texte += QStringLiteral("\n\n") + connexion.DernierRemede();
    MontreMessage(texte);
}

void TOscilloForm::FormClose()
{
    connexion.EcritTrace();
    // Writes the settings with the window still on screen, so a failure message can be read, and
    // before the port closes.
    EcritParametres();
    VoieSerie.SetOpen(false);
}

bool TOscilloForm::event(QEvent* event)
{
    if (event->type() != QEvent::StatusTip) return QWidget::event(event);
    // Tips of child controls climb to this window. The empty one Qt sends when the pointer leaves
    // a control clears the line.
    ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
}

// A second show before the timer fires would start another one; FormActivate's own test lets a
// single call through.
void TOscilloForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // After the window is on screen, so the first connection's messages
    // have a window to stand over.
    if (premiereFois) QTimer::singleShot(0, this, &TOscilloForm::FormActivate);
}

void TOscilloForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
    // The program ends with all its windows. Hidden first, the
    // frequency-response window is not closed along with the application,
    // and its own closing, which writes its configuration, does not run.
    if (MultimetreForm) MultimetreForm->hide();
    emit Fermee();
}
