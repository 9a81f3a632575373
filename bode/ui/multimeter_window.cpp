/*
 * Builds and drives the frequency-response window: button clicks, timer ticks, key presses and
 * clicks on the channel panels end in a change to the graph, the measurement cycle or the state of
 * the controls. MetAJourCommandes works out that state from the point count, the continuous-update
 * box, a running sweep and the line, so undo, reset and the box call it after their change.
 * GrapheChange tells followers, such as the Bode diagram, to look at the points and channels
 * again. Construction has a fixed order: message seams, controls, connections, then the saved
 * configuration that fills them.
 */
#include "bode/ui/multimeter_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>

#include "bode/channel_caption.h"
#include "bode/command_rules.h"
#include "bode/ui/channel_dialog.h"
#include "bode/ui/frequency_dialog.h"
#include "gen/sweep_runner.h"
#include "link/command_channel.h"
#include "link/link_state.h"
#include "platform/own_files.h"
#include "platform/ui/dialog_owner.h"
#include "platform/ui/message_box.h"
#include "platform/ui/paint_box.h"

namespace
{

const QColor kGris(128, 128, 128);

// Escape or the box's close button picks the single NoRole button, so only a click on "&Oui" gives
// true.
bool ConfirmeOuiNon(const QString& texte, QWidget* parent)
{
    QMessageBox boite(QMessageBox::Question, QStringLiteral("Confirmer"), texte,
                      QMessageBox::NoButton, parent);
    QPushButton* oui = boite.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    boite.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    boite.exec();
    return boite.clickedButton() == oui;
}

// Only the palette changes: the colour shows on controls that fill their own background, as the
// channel boxes and labels are set to do.
void Colore(QWidget* controle, const QColor& fond)
{
    QPalette p = controle->palette();
    p.setColor(QPalette::Window, fond);
    p.setColor(QPalette::WindowText, Qt::white);
    controle->setPalette(p);
}

} // namespace

// Members are initialised in declaration order: graphe exists before cycle is handed it, and cycle
// takes canal and etat from liens before liens_ moves from it.
TMultimetreForm::TMultimetreForm(TLiensMultimetre liens, QWidget* parent)
    : QWidget(parent, Qt::Window), cycle(liens.canal, liens.etat, graphe, *this),
      liens_(std::move(liens))
{
    // Set before LitConfig below, which reports an unreadable file through MontreMessage; calling
    // an empty std::function would throw.
    MontreMessage = [this](const QString& texte) { ShowMessage(texte, this); };
    Confirme = [this](const QString& texte) { return ConfirmeOuiNon(texte, this); };
    ChoisitFichier = [this](const TChoixFichier& choix) {
        return ExecuteDialogueFichier(this, choix);
    };

    setWindowTitle(QStringLiteral("Diagramme de Bode"));
    QFont police(QStringLiteral("Calibri"));
    police.setPixelSize(13);
    police.setBold(true);
    setFont(police);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, fond.color(QPalette::Base));
    setPalette(fond);
    resize(927, 555);
    setWindowState(Qt::WindowMaximized);

    CreeControles();
    // Connected before LitConfig, so that ticking MesureCB from the file already runs
    // MesureCBClick.
    ConnecteControles();
    // FormCreate: the graph, the channels' panels, the last configuration.
    Oscillo->OnPaint = [this](QPainter& p) { OscilloPaint(p); };
    OffreFigureGraphe();
    LieVoies();
    LitConfig(OwnFilePath(QStringLiteral(".KV")));
    // LitConfig returns early when there is no file, and an unchanged box emits nothing: without
    // this call the buttons could keep their creation state.
    MetAJourCommandes();
}

TMultimetreForm::~TMultimetreForm()
{
    // The timer is a child, deleted only after cycle is gone, so it is stopped while cycle still
    // exists.
    Timer->stop();
}

void TMultimetreForm::ConnecteControles()
{
    const auto lie = [this](QToolButton* bouton, void (TMultimetreForm::*action)()) {
        connect(bouton, &QToolButton::clicked, this, action);
    };
    lie(FileSaveBtn, &TMultimetreForm::FileSaveBtnClick);
    lie(ClipSaveBtn, &TMultimetreForm::ClipSaveBtnClick);
    lie(TraceliaSaveBtn, &TMultimetreForm::TraceliaSaveBtnClick);
    lie(ResetDataBtn, &TMultimetreForm::ResetDataBtnClick);
    lie(UndoBtn, &TMultimetreForm::UndoBtnClick);
    lie(EnregistreBtn, &TMultimetreForm::EnregistreBtnClick);
    lie(StopBtn, &TMultimetreForm::StopBtnClick);
    lie(SauveConfigBtn, &TMultimetreForm::SauveConfigItemClick);
    lie(ChargeConfigBtn, &TMultimetreForm::ChargeconfigItemClick);
    lie(EXitBtn, &TMultimetreForm::ExitItemClick);
    lie(BodeBtn, &TMultimetreForm::BodeBtnClick);
    lie(BalayageBtn, &TMultimetreForm::BalayageBtnClick);
    connect(MesureCB, &QCheckBox::toggled, this, &TMultimetreForm::MesureCBClick);
    connect(Timer, &QTimer::timeout, this, [this] { cycle.TimerTimer(); });
    connect(&liens_.canal.Tour, &TTourLigne::LigneLongue, this,
            &TMultimetreForm::MetAJourCommandes);
    // The window sees every key before its controls do, and clicks on the
    // channel panels (their labels pass clicks on to them).
    installEventFilter(this);
    // findChildren goes down through every level, but only over widgets that exist now: this must
    // run after CreeControles, and a control added later needs its own filter.
    for (QWidget* controle : findChildren<QWidget*>()) controle->installEventFilter(this);
}

void TMultimetreForm::LieVoies()
{
    for (std::size_t i = 0; i < GroupBoxes.size(); ++i) {
        // Giving a box its own current background changes only its text colour, to white.
        Colore(GroupBoxes[i], GroupBoxes[i]->palette().color(QPalette::Window));
        Colore(Labels[i], QColor(CouleurVoie[i]));
    }
}

// Runs on showing and on each activation, so it must bear being repeated. liens_.etat is a live
// reference to the main window's state: the title and the continuous-update box are taken from the
// current family each time.
void TMultimetreForm::FormActivate()
{
    if (liens_.ActiveAcquerir) liens_.ActiveAcquerir(false);
    MaJgb->setVisible(liens_.etat.famille->miseAJourContinue);
    setWindowTitle(QString::fromUtf8(liens_.etat.famille->titreMultimetre));
    AfficheVoies();
}

void TMultimetreForm::FormClose()
{
    // The timer stops first, as a failed write opens a message box whose event loop would let
    // ticks through. "Stop" comes last: outside a sweep it unticks MesureCB, and the file must
    // keep the box as the user left it.
    AppliqueTimer(false);
    EcritConfig(OwnFilePath(QStringLiteral(".KV")));
    if (liens_.ActiveAcquerir) liens_.ActiveAcquerir(true);
    if (StopBtn->isEnabled()) StopBtnClick();
}

bool TMultimetreForm::event(QEvent* event)
{
    // Each activation, as when the user comes back from the main window.
    if (event->type() == QEvent::WindowActivate) FormActivate();
    // Tips of the child controls come up to their window. With ShowHint set they go to the main
    // window's status line and stop here; otherwise Qt handles them as usual.
    if (event->type() == QEvent::StatusTip && liens_.ShowHint) {
        liens_.ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QWidget::event(event);
}

void TMultimetreForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void TMultimetreForm::hideEvent(QHideEvent* event)
{
    // Hidden as the program ends: a sweep in progress stops at once.
    if (balayage_) StopBtnClick();
    QWidget::hideEvent(event);
}

void TMultimetreForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept(); // hidden, not destroyed: points and channels stay
}

void TMultimetreForm::OscilloPaint(QPainter& canvas)
{
    // Continuous updating counts only when the family offers it as well: the box can stay ticked,
    // though hidden, under a family without it.
    dessin_.Peint(canvas, Oscillo->rect(), graphe, StyleEcran(),
                  liens_.etat.famille->miseAJourContinue && MesureCB->isChecked());
}

// QTimer::start on a running timer begins a new wait. With the 1000 ms interval, a refresh 900 ms
// into a wait would put the tick off to 1900 ms, and frequent refreshes could hold it off for
// good.
void TMultimetreForm::AppliqueTimer(bool actif)
{
    // Left running, the timer keeps its phase: only a stopped one restarts.
    if (!actif)
        Timer->stop();
    else if (!Timer->isActive())
        Timer->start();
}

void TMultimetreForm::MetAJourCommandes()
{
    // EtatCommandes covers what depends on the points and the continuous update; the sweep and the
    // line are combined with its answer below.
    const TEtatCommandes e = EtatCommandes(
        graphe.NbrePoints, liens_.etat.famille->miseAJourContinue, MesureCB->isChecked());
    const bool balaye = balayage_ != nullptr;
    const bool ligneLongue = liens_.canal.Tour.Longue();
    // Recording the last tick needs no line; a reading waits no acquisition.
    EnregistreBtn->setEnabled(!balaye && e.enregistre && (e.timer || !ligneLongue));
    UndoBtn->setEnabled(e.defaire);
    ResetDataBtn->setEnabled(e.raz);
    // A sweep's "Stop"; a tick enables it for its own length.
    StopBtn->setEnabled(balaye);
    for (QToolButton* b : {FileSaveBtn, ClipSaveBtn, TraceliaSaveBtn}) b->setEnabled(e.exports);
    SauveConfigBtn->setEnabled(!balaye);
    ChargeConfigBtn->setEnabled(!balaye);
    BalayageBtn->setEnabled(!balaye && e.enregistre && !ligneLongue);
    AppliqueTimer(e.timer && !balaye);
    // Also clears the "Mesure en cours" label and any cursor set on the window, so calling this
    // method ends the display of a measurement.
    LabelMesure->hide();
    unsetCursor();
    EnregistreBtn->setToolTip(e.hintEnregistre);
    EnregistreBtn->setStatusTip(e.hintEnregistre);
}

void TMultimetreForm::AfficheVoies()
{
    for (std::size_t i = 0; i < graphe.voie.size(); ++i) {
        const Tvoie& v = graphe.voie[i];
        Labels[i]->setVisible(v.Active);
        Colore(Labels[i], QColor(CouleurVoie[i]));
        // An inactive channel keeps its box, in grey, so it can still be clicked and set up; its
        // label is hidden and emptied so that no old value returns with it.
        Colore(GroupBoxes[i], v.Active ? QColor(CouleurVoie[i]) : kGris);
        GroupBoxes[i]->setTitle(TitreVoie(v, static_cast<int>(i)));
        if (!v.Active) Labels[i]->clear();
    }
    // Restarts the timer that VoieClick stopped, without the rest of MetAJourCommandes, which
    // would also reset the buttons, label and cursor.
    AppliqueTimer(!balayage_ &&
                  TimerActif(graphe.NbrePoints, liens_.etat.famille->miseAJourContinue,
                             MesureCB->isChecked()));
    emit GrapheChange();
}

void TMultimetreForm::EnregistreBtnClick()
{
    cycle.ActionEnregistre();
    // Cleared without checking that a point was added; at worst "Quitter" asks once more.
    dataSaved = false;
}

void TMultimetreForm::UndoBtnClick()
{
    // Only the count drops: 3 points become 2, and 0 stays 0.
    if (graphe.NbrePoints > 0) --graphe.NbrePoints;
    Oscillo->repaint();
    MetAJourCommandes();
    emit GrapheChange();
}

void TMultimetreForm::ResetDataBtnClick()
{
    // With no points left, "Quitter" asks nothing, whatever dataSaved holds.
    graphe.NbrePoints = 0;
    Oscillo->repaint();
    MetAJourCommandes();
    emit GrapheChange();
}

void TMultimetreForm::StopBtnClick()
{
    if (balayage_) {
        balayage_->Arrete(); // the sweep ends after its exchange in progress
        return;
    }
    // Without a sweep, the flag is for the cycle's reading. Unticking the box runs
    // MetAJourCommandes through its toggled signal, but an unticked box emits nothing, hence the
    // explicit disabling of "Stop".
    cycle.arretLecture = true;
    MesureCB->setChecked(false);
    StopBtn->setEnabled(false);
}

void TMultimetreForm::MesureCBClick()
{
    MetAJourCommandes();
    // The focus goes to the narrow field beside the box. The test on visibility matters because
    // LitConfig can tick the box before the window is first shown.
    if (isVisible() && EnregistreEdit->isVisible() && EnregistreEdit->isEnabled())
        EnregistreEdit->setFocus();
}

void TMultimetreForm::VoieClick(int tag)
{
    if (balayage_) return; // the set-up stays as the sweep reads it
    // The dialog runs its own event loop, where ticks would use a channel while it is being
    // edited. AfficheVoies sets the timer again, on OK and on cancel alike. tag must be a valid
    // index of graphe.voie, as nothing checks it here.
    AppliqueTimer(false);
    liens_.voiesDlg.VoieLue = &graphe.voie[static_cast<std::size_t>(tag)];
    ExecutePour(liens_.voiesDlg, this);
    AfficheVoies();
}

void TMultimetreForm::GroupBoxFreqClick()
{
    if (balayage_) return;
    liens_.voieXDlg.voieLue = &graphe.voie[0];
    if (ExecutePour(liens_.voieXDlg, this) != QDialog::Accepted) return;
    // AfficheVoies refreshes the panels but not the graph, which needs its own repaint for the new
    // axis.
    Oscillo->repaint();
    AfficheVoies();
}

bool TMultimetreForm::EnregistreEditKeyPress(QKeyEvent* touche)
{
    // Only keys that type a character; Tab, the arrows and the function
    // keys still move about the window.
    if (touche->text().isEmpty()) return false;
    // Space is consumed even when recording is disabled, so it does not also press the button that
    // has the focus.
    if (touche->key() == Qt::Key_Space && EnregistreBtn->isEnabled()) EnregistreBtnClick();
    return true;
}

bool TMultimetreForm::eventFilter(QObject* objet, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        return EnregistreEditKeyPress(static_cast<QKeyEvent*>(event));
    if (event->type() != QEvent::MouseButtonRelease ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    // Boxes are matched by identity and their tag equals their index: a click on the third box
    // gives i = 2 and opens the dialog on graphe.voie[2]. MaJgb is not in the array, so its tag of
    // 10 never gets there.
    for (std::size_t i = 0; i < GroupBoxes.size(); ++i) {
        if (objet != GroupBoxes[i]) continue;
        if (i == 0)
            GroupBoxFreqClick();
        else
            VoieClick(GroupBoxes[i]->property("tag").toInt());
        return true;
    }
    return false;
}
