/*
 * Drives the recording window through its buttons, keys, menus and close event, then checks what
 * the user sees, what reaches the clipboard or the disk, and what the window asks of the program
 * around it. A test builds a FenetreBode, writes straight into graphe or the simulated instrument
 * to reach a state, triggers a handler, and reads the widgets and the fixture's recorded lists.
 * Windows share one configuration file and one global decimal separator, so tests clear the first
 * and restore the second when they change it. Modal dialogs are answered by zero-delay timers
 * queued before the call that opens them.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cerrno>
#include <gtest/gtest.h>

#include "bode/ui/radio_group.h"
#include "bode/ui/up_down.h"
#include "platform/file_size_limit.h"
#include "platform/system_error.h"
#include "platform/ui/paint_box.h"
#include "support/figure_reader.h"
#include "support/test_env.h"
#include "util/decimal_separator.h"
#include "window_fixture.h"

using sim::Model;

namespace
{

// Removes the configuration file on entry, so settings saved by an earlier window cannot change
// the defaults a test expects, and again on exit. Declare it before the window: locals are
// destroyed in reverse order, so the file goes after the window has gone.
struct SansConfig {
    SansConfig() { QFile::remove(ConfigProgramme()); }
    ~SansConfig() { QFile::remove(ConfigProgramme()); }
};

// Delivers a key press synchronously to the given widget, whether or not it has the focus, so the
// caller can check the effect on the next line. No release follows.
void Touche(QWidget* cible, Qt::Key touche, const QString& texte)
{
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
    QCoreApplication::sendEvent(cible, &appui);
}

} // namespace

TEST(MultimetreForm, CommandsFollowThePointCount)
{
    const SansConfig sans;
    FenetreBode f(Model::MTX2, false);
    // The timer column of the table relies on this box: unchecked, the timer would have no reason
    // to run at any count.
    f->MesureCB->setChecked(true);
    // The rows sit on either side of each threshold: undo needs 1 point, reset 2, the three
    // exports 6, and at 256 the graph is full, which ends both recording and the continuous
    // update. Reset and exports stay available when full, so the points can still be saved or
    // cleared.
    const struct {
        int n;
        bool enregistre, defaire, raz, exports, timer;
    } cas[] = {{0, true, false, false, false, true}, {1, true, true, false, false, true},
               {2, true, true, true, false, true},   {5, true, true, true, false, true},
               {6, true, true, true, true, true},    {256, false, true, true, true, false}};
    for (const auto& c : cas) {
        f->graphe.NbrePoints = c.n;
        // Enabled by hand so that the later check shows MetAJourCommandes switching it off, rather
        // than finding it off already.
        f->StopBtn->setEnabled(true);
        // The count was written directly into the graph, so the buttons and the timer have to be
        // brought into line explicitly.
        f->MetAJourCommandes();
        EXPECT_EQ(f->EnregistreBtn->isEnabled(), c.enregistre) << c.n;
        EXPECT_EQ(f->UndoBtn->isEnabled(), c.defaire) << c.n;
        EXPECT_EQ(f->ResetDataBtn->isEnabled(), c.raz) << c.n;
        for (QToolButton* b : {f->FileSaveBtn, f->ClipSaveBtn, f->TraceliaSaveBtn})
            EXPECT_EQ(b->isEnabled(), c.exports) << c.n;
        EXPECT_EQ(f->Timer->isActive(), c.timer) << c.n;
        EXPECT_FALSE(f->StopBtn->isEnabled());
        // The button's meaning follows the timer: while it runs, a click keeps the reading on
        // display; otherwise a click has to take a new one. At 256 points the text therefore
        // changes along with the timer.
        EXPECT_EQ(f->EnregistreBtn->toolTip(),
                  c.timer ? "Enregistrer le point courant" : "Acquérir et enregistrer");
    }
    // Undo at 256 brings recording and the continuous update back.
    f->UndoBtnClick();
    EXPECT_EQ(f->graphe.NbrePoints, 255);
    EXPECT_TRUE(f->EnregistreBtn->isEnabled());
    EXPECT_TRUE(f->Timer->isActive());
    // Reset cannot be undone, and undo on an empty graph leaves the count at 0 instead of taking
    // it below.
    f->ResetDataBtnClick();
    EXPECT_EQ(f->graphe.NbrePoints, 0);
    f->UndoBtnClick();
    EXPECT_EQ(f->graphe.NbrePoints, 0);

    // Outside the MTX family there is no continuous update.
    FenetreBode ox(Model::OX2, false);
    ox->MesureCB->setChecked(true);
    EXPECT_FALSE(ox->Timer->isActive());
    EXPECT_EQ(ox->EnregistreBtn->toolTip(), "Acquérir et enregistrer");
}

TEST(MultimetreForm, PanelsShowEachChannelsInputMeaningAndRange)
{
    const SansConfig sans;
    // The titles format their range with the global separator, so "+2,5 V" needs the comma
    // whatever the machine's locale. The last line of the test hands the choice back.
    SetDecimalSeparator(u',');
    FenetreBode f(Model::MTX2, false);
    Tgraphe& g = f->graphe;
    g.voie[3].Active = true;
    // An input number other than the default shows that the title takes "CH2" from NumVoie and not
    // from the channel's position.
    g.voie[2].NumVoie = 2;
    g.voie[2].Active = true;
    g.voie[2].maxi = 2.5;
    // An inactive channel keeps its box, but with no title, a grey background and a hidden value
    // label.
    g.voie[1].Active = false;
    f->AfficheVoies();
    EXPECT_EQ(f->GroupBoxes[0]->title(), "CH1 fréquence");
    EXPECT_EQ(f->GroupBoxes[2]->title(), "CH2 efficace +2,5 V");
    EXPECT_EQ(f->GroupBoxes[3]->title(), "CH1 phase(1,2) ±180 °");
    EXPECT_EQ(f->GroupBoxes[1]->title(), "");
    EXPECT_EQ(f->GroupBoxes[1]->palette().color(QPalette::Window), QColor(128, 128, 128));
    EXPECT_EQ(f->GroupBoxes[3]->palette().color(QPalette::Window), QColor(CouleurVoie[3]));
    EXPECT_EQ(f->GroupBoxes[3]->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(f->Labels[1]->isHidden());
    EXPECT_FALSE(f->Labels[3]->isHidden());
    EXPECT_EQ(f->Labels[3]->palette().color(QPalette::Window), QColor(CouleurVoie[3]));
    for (std::size_t i = 0; i < 5; ++i) {
        // The tag has to equal the index, and the label has to be a child of its box.
        EXPECT_EQ(f->GroupBoxes[i]->property("tag").toInt(), int(i));
        EXPECT_EQ(f->Labels[i]->parent(), f->GroupBoxes[i]);
    }
    SetDecimalSeparator(QChar());
}

TEST(MultimetreForm, ValueLabelsHoldAWholeLineOfTheirFont)
{
    const SansConfig sans;
    FenetreBode f(Model::MTX2, false);
    // All channels are switched on because the label of an inactive one is hidden and would say
    // nothing about its size.
    for (Tvoie& v : f->graphe.voie) v.Active = true;
    f->AfficheVoies();
    f->show();
    for (std::size_t i = 0; i < f->Labels.size(); ++i) {
        const QLabel* l = f->Labels[i];
        // A label's geometry is expressed in its parent's coordinates, and its parent is the box,
        // so the two rectangles compare directly.
        EXPECT_TRUE(f->GroupBoxes[i]->contentsRect().contains(l->geometry())) << i;
        EXPECT_GE(l->contentsRect().height(), l->fontMetrics().height()) << i;
        EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance("Vs=0,000123 V"))
            << i;
    }
}

TEST(MultimetreForm, ActivationTakesAcquireAwayAndClosingWritesTheConfiguration)
{
    const SansConfig sans;
    FenetreBode mtx(Model::MTX2, false);
    mtx->show();
    EXPECT_EQ(mtx->windowTitle(), "Diagramme de Bode avec oscillo Kovalt MTX 3352");
    EXPECT_FALSE(mtx->MaJgb->isHidden());
    EXPECT_FALSE(mtx.acquerir.empty());
    // The window reports through this callback whether acquisition is available elsewhere: the
    // latest value is false once it is shown and true after it closes.
    EXPECT_FALSE(mtx.acquerir.back());
    EXPECT_TRUE(mtx->windowState() & Qt::WindowMaximized);
    // Checked before closing so that the file receives MESURE=1 and the running timer has to be
    // stopped by the close.
    mtx->MesureCB->setChecked(true);
    mtx->close();
    EXPECT_TRUE(mtx->isHidden());
    EXPECT_TRUE(mtx.acquerir.back());
    EXPECT_FALSE(mtx->Timer->isActive());
    EXPECT_TRUE(testenv::ReadFile(ConfigProgramme()).contains("[Kovalt]\r\nMESURE=1\r\n"));

    // The next start on the MTX family checks the box and runs the timer, silently.
    FenetreBode suite(Model::MTX2, false);
    EXPECT_TRUE(suite->MesureCB->isChecked());
    EXPECT_TRUE(suite->Timer->isActive());
    EXPECT_TRUE(suite.messages.isEmpty());
    EXPECT_EQ(suite->FichierConfig, ConfigProgramme());

    // The same box on the OX family writes 0.
    FenetreBode ox(Model::OX2, false);
    ox->show();
    EXPECT_EQ(ox->windowTitle(), "Diagramme de Bode avec oscillo Kovalt 80xx");
    EXPECT_TRUE(ox->MaJgb->isHidden());
    ox->close();
    EXPECT_TRUE(testenv::ReadFile(ConfigProgramme()).contains("[Kovalt]\r\nMESURE=0\r\n"));
}

TEST(MultimetreForm, QuitAsksToSaveUnsavedPointsAndWritesNoConfiguration)
{
    const SansConfig sans;
    FenetreBode f(Model::OX2, false);
    // The fixture's closing callback only counts, so the same window can be quit several times and
    // fermetures tells how often it would have ended the program.
    f->ExitItemClick();
    EXPECT_TRUE(f.questions.isEmpty()); // nothing recorded
    EXPECT_EQ(f.fermetures, 1);

    // Three points are too few for the export buttons, which need 6, yet enough for the question
    // on quitting.
    f->graphe.NbrePoints = 3;
    f->ExitItemClick();
    EXPECT_EQ(f.questions, QStringList{"Sauvegarde"});
    EXPECT_TRUE(f.choix.empty()); // "&Non"
    EXPECT_EQ(f.fermetures, 2);

    // With reponse true and fichierChoisi still empty, the fixture agrees to save and then cancels
    // the file dialog.
    f.reponse = true;
    f->ExitItemClick(); // "&Oui", then the dialog is cancelled
    ASSERT_EQ(f.choix.size(), 1u);
    EXPECT_TRUE(f.choix[0].enregistrer);
    EXPECT_EQ(f.choix[0].titre, "Sauvegarde données");
    EXPECT_EQ(f.choix[0].filtres, (QStringList{"Tracelia (*.rw3)", "Tableur ASCII (*.txt)"}));
    EXPECT_EQ(f.choix[0].extension, "RW3");
    EXPECT_EQ(f.fermetures, 3);
    // Cancelling the dialog on the way out counts as settled: the program closes and the points
    // are no longer held to be unsaved. The save button treats a cancel differently, as the next
    // test shows.
    EXPECT_TRUE(f->dataSaved);
    // Quitting from the menu does not go through the window's close, which is where the
    // configuration gets written.
    EXPECT_FALSE(QFile::exists(ConfigProgramme()));

    // After a copy nothing is asked.
    f.questions.clear();
    // Put back to false because the cancelled save above left it true; otherwise the check after
    // the copy would pass without the copy doing anything. The 3 points remain, so only the copy
    // can explain the missing question.
    f->dataSaved = false;
    f->ClipSaveBtnClick();
    EXPECT_TRUE(f->dataSaved);
    f->ExitItemClick();
    EXPECT_TRUE(f.questions.isEmpty());
}

TEST(MultimetreForm, AFailedSaveOnQuitKeepsTheProgramOpen)
{
    const SansConfig sans;
    FenetreBode f(Model::OX2, false);
    f->graphe.NbrePoints = 1;
    f.reponse = true;
    // The folder does not exist, so the file cannot be created. Unlike a cancel, a failed write
    // must stop the quit, or the points would be lost.
    f.fichierChoisi = testenv::Home() + "/absent/bode.rw3";
    f->ExitItemClick();
    EXPECT_EQ(f.fermetures, 0);
    EXPECT_FALSE(f->dataSaved);
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_FALSE(f.messages[0].isEmpty());

    // The save button saves to a file; a cancelled one is no save.
    f.fichierChoisi.clear();
    f->FileSaveBtnClick();
    EXPECT_FALSE(f->dataSaved);
    f.fichierChoisi = testenv::FreshDir("sauve") + "/p.txt";
    f->FileSaveBtnClick();
    EXPECT_TRUE(f->dataSaved);
    EXPECT_TRUE(QFile::exists(f.fichierChoisi));
}

TEST(MultimetreForm, CopyAndSendPutThePointsOnTheClipboard)
{
    const SansConfig sans;
    SetDecimalSeparator(u'.');
    FenetreBode f(Model::OX2, false);
    f->graphe.voie[0].valeur[0] = 1000;
    f->graphe.voie[1].valeur[0] = 1.5;
    // Only the first value of each channel was filled, so the count is set to 1 and the copy takes
    // that single row.
    f->graphe.NbrePoints = 1;
    f->ClipSaveBtnClick();
    const QString texte = QGuiApplication::clipboard()->text();
    // Names, units, meanings and values come in that order, with a tab after every cell, the last
    // one included, and CRLF line ends. Only the end is compared, so text ahead of the table does
    // not matter.
    EXPECT_TRUE(texte.endsWith("f\tVe\t\r\nHz\tV\t\r\nfréquence\tefficace\t\r\n1000\t1.5\t\r\n"))
        << texte.toStdString();

    // Cancelling the page dialog sends nothing, yet the page choice moves on.
    QTimer::singleShot(0, &f.constanteDlg, &QDialog::reject);
    // Cleared so that the send itself is seen to set it; the copy above had already done so. Even
    // a cancelled send marks the points as saved.
    f->dataSaved = false;
    f->TraceliaSaveBtnClick();
    EXPECT_EQ(f->NewPageCB->ItemIndex(), 1);
    EXPECT_TRUE(f->dataSaved);
    EXPECT_TRUE(f.messagesDDE.isEmpty());
    SetDecimalSeparator(QChar());
}

// The graph's menu offers its figure, and Ctrl+C on the graph copies it:
// a PNG at twice the figure's size and an SVG whose caption names the
// instrument and the channels with their units.
TEST(MultimetreForm, TheGraphsFigureFromItsMenuAndTheKeyboard)
{
    const SansConfig sans;
    FenetreBode f(Model::MTX2);
    // The name comes from the shared state and must turn up in the figure's caption.
    f.lien.etat.NomOscillo = "MTX3352";
    f->graphe.voie[2].Active = true;
    f->graphe.voie[2].NumVoie = 2;
    f->AfficheVoies();
    QStringList menu;
    for (const QAction* a : f->Oscillo->actions()) menu << a->text();
    EXPECT_EQ(menu, QStringList({"Copier l'image", "Enregistrer l'image…", "Imprimer…"}));
    // With no points the figure is empty and converts to false, so callers must test it before
    // use.
    EXPECT_FALSE(f->Figure()); // nothing recorded, nothing to show

    f->show();
    // Each click takes a reading from the simulated instrument; the link is open in this test
    // because the fixture opens it by default.
    for (int i = 0; i < 3; ++i) f->EnregistreBtnClick();
    ASSERT_EQ(f->graphe.NbrePoints, 3);
    // Key events go to the focus widget of the active window. The click must then give the graph
    // the focus, which the assertion confirms before the shortcut is sent.
    QApplication::setActiveWindow(f.fenetre.get());
    QTest::mouseClick(f->Oscillo, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), f->Oscillo);
    // Emptied first, so that whatever is found afterwards can only come from this Ctrl+C.
    QApplication::clipboard()->clear();
    QTest::keyClick(f->Oscillo, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* d = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(d);
    // At a scale of two, 1920 by 1200 pixels correspond to a figure of 960 by 600.
    EXPECT_EQ(QImage::fromData(d->data(QStringLiteral("image/png")), "PNG").size(),
              QSize(1920, 1200));
    const Svg svg = LitSvg(d->data(QStringLiteral("image/svg+xml")));
    for (const char* texte : {"Multimètre", "MTX3352", "3 points", "Ve (V) : efficace",
                              "Vs (V) : efficace", "En abscisse : f (Hz)"})
        EXPECT_TRUE(svg.Contient(texte)) << texte;
    EXPECT_EQ(f->graphe.NbrePoints, 3); // the keys recorded nothing
}

TEST(MultimetreForm, EveryTypedKeyIsSwallowedAndSpaceRecords)
{
    const SansConfig sans;
    FenetreBode f(Model::MTX2);
    f->show();
    f->EnregistreEdit->setFocus();
    Touche(f->EnregistreEdit, Qt::Key_A, "a");
    EXPECT_EQ(f->EnregistreEdit->text(), "");
    // The key goes to the check box on purpose: the window must take Space before the focused
    // control does, and record a point instead.
    Touche(f->MesureCB, Qt::Key_Space, " "); // would toggle the box
    EXPECT_FALSE(f->MesureCB->isChecked());
    EXPECT_EQ(f->graphe.NbrePoints, 1);

    // At 256 points Space does nothing.
    f->graphe.NbrePoints = 256;
    // Brings the window into the full state before the key is tried.
    f->MetAJourCommandes();
    // With the log emptied, a later empty log proves that Space did not even query the instrument,
    // which an unchanged count alone would not show.
    f.lien.instrument.ClearCommands();
    Touche(f->EnregistreEdit, Qt::Key_Space, " ");
    EXPECT_EQ(f->graphe.NbrePoints, 256);
    EXPECT_TRUE(f.lien.instrument.Commands().empty());
}

TEST(MultimetreForm, AFailedOneShotShowsAnEmptyBoxAndKeepsThePoints)
{
    const SansConfig sans;
    FenetreBode f(Model::MTX2);
    f->EnregistreBtnClick();
    ASSERT_EQ(f->graphe.NbrePoints, 1);
    // The state is a copy: the changed scale takes effect only when SetState hands it back. At
    // 0.01 V per division the input no longer fits the screen, which makes the next reading fail
    // as saturated.
    sim::InstrumentState s = f.lien.instrument.GetState();
    s.voltsPerDivision[0] = 0.01;
    f.lien.instrument.SetState(s);
    f->EnregistreBtnClick();
    EXPECT_EQ(f->graphe.NbrePoints, 1);
    EXPECT_EQ(f.messages, QStringList{""});
    EXPECT_EQ(f->Labels[1]->text(), "Ve=");
    // The button and the measuring label must return to their resting state on failure too, or no
    // further attempt could be made.
    EXPECT_TRUE(f->EnregistreBtn->isEnabled());
    EXPECT_TRUE(f->LabelMesure->isHidden());

    // A failed tick: the labels and panels of the cause; recording is refused aloud.
    f->MesureCB->setChecked(true);
    // The tick is called directly, so the test does not wait for the timer interval.
    f->cycle.TimerTimer();
    EXPECT_EQ(f->Labels[1]->text(), "Ve=???");
    EXPECT_EQ(f->Panels[1]->text(), "CH1 saturée ?");
    EXPECT_EQ(f->Panels[4]->text(), "Erreur sur la dernière mesure");
    EXPECT_FALSE(f->LabelErreur->isHidden());
    EXPECT_FALSE(f->StopBtn->isEnabled());
    f->EnregistreBtnClick();
    // With the continuous update on, a click would record the last tick. That tick failed, so the
    // count stays at 1 and the error panel says why.
    EXPECT_EQ(f->graphe.NbrePoints, 1);
    EXPECT_EQ(f->PanelErreur->text(), "Données incorrectes");
}

TEST(MultimetreForm, StatusTextsLongerThanTheirPanelsAreReadWhole)
{
    const SansConfig sans;
    FenetreBode f(Model::MTX2);
    f->show();
    sim::InstrumentState s = f.lien.instrument.GetState();
    // The saturated input is the simplest way to obtain the long texts in panels 1 and 4.
    s.voltsPerDivision[0] = 0.01;
    f.lien.instrument.SetState(s);
    f->MesureCB->setChecked(true);
    f->cycle.TimerTimer();
    // Asserted because the widths below mean nothing unless the long text is really there.
    ASSERT_EQ(f->Panels[4]->text(), "Erreur sur la dernière mesure");
    // Lets pending layout requests run before any width is read.
    QApplication::processEvents();
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(f->Panels[i]->width(), 100) << i;
    // The last panel has the window's room; every panel's tooltip its text.
    EXPECT_GE(f->Panels[4]->contentsRect().width(),
              f->Panels[4]->fontMetrics().horizontalAdvance(f->Panels[4]->text()));
    for (std::size_t i : {1u, 4u}) EXPECT_EQ(f->Panels[i]->toolTip(), f->Panels[i]->text()) << i;
    // Stops the timer before the window goes.
    f->MesureCB->setChecked(false);
}

TEST(MultimetreForm, WithoutALineTheReadingFailsAndEverythingComesBack)
{
    const SansConfig sans;
    FenetreBode f(Model::MTX2, false);
    // The link was never opened, so the one-shot fails before any value arrives.
    f->EnregistreBtnClick();
    EXPECT_EQ(f.messages, QStringList{""});
    EXPECT_TRUE(f->EnregistreBtn->isEnabled());
    EXPECT_TRUE(f->LabelMesure->isHidden());

    f->MesureCB->setChecked(true);
    f->cycle.TimerTimer();
    EXPECT_FALSE(f->LabelErreur->isHidden());
    // Still the single message from the one-shot: a failed tick shows its error in the window
    // only, since a message box at every interval would make it unusable.
    EXPECT_EQ(f.messages.size(), 1);
    EXPECT_EQ(f->graphe.NbrePoints, 0);
}

TEST(MultimetreForm, LongHintsGoToTheMainWindow)
{
    const SansConfig sans;
    FenetreBode f(Model::OX2, false);
    // Qt sends such an event when the pointer enters a widget; building it by hand avoids moving
    // the mouse. The window must forward the text to the hint callback.
    QStatusTipEvent survol(f->FileSaveBtn->statusTip());
    QCoreApplication::sendEvent(f->FileSaveBtn, &survol);
    EXPECT_EQ(f.hints, QStringList{"Sauvegarde de l'acquisition dans un fichier"});
    EXPECT_EQ(f->FileSaveBtn->toolTip(), "");
    EXPECT_EQ(f->UndoBtn->statusTip(), "Suppimer le dernier point acquis");
    EXPECT_EQ(f->GroupBoxes[1]->toolTip(), "Clic");
}

TEST(MultimetreForm, ConfigurationsLoadAndSaveUnderTheKvName)
{
    const SansConfig sans;
    const QString dossier = testenv::FreshDir("configs");
    // Only channel 2 is named, so the check box and the other settings are left to their defaults.
    testenv::WriteFile(dossier + "/x.KV", "[Voie2]\r\nActive=1\r\n");
    FenetreBode f(Model::OX2, false);
    f.fichierChoisi = dossier + "/x.kv";
    f->ChargeconfigItemClick();
    EXPECT_EQ(f.choix.back().titre, "Lecture configuration");
    EXPECT_EQ(f.choix.back().filtres, QStringList{"Configuration (*.kv *.KV)"});
    EXPECT_FALSE(f.choix.back().enregistrer);
    EXPECT_TRUE(f->graphe.voie[2].Active);
    EXPECT_EQ(f->GroupBoxes[2]->title(), "CH1 efficace +5 V");
    // The extension is normalised: x.kv was chosen, x.KV is opened and remembered. In the same way
    // y.txt is saved below as y.KV.
    EXPECT_EQ(f->FichierConfig, dossier + "/x.KV");
    EXPECT_FALSE(f->MesureCB->isChecked());

    f.fichierChoisi = dossier + "/y.txt";
    f->SauveConfigItemClick();
    EXPECT_EQ(f.choix.back().titre, "Sauvegarde configuration");
    EXPECT_TRUE(QFile::exists(dossier + "/y.KV"));
    EXPECT_FALSE(QFile::exists(dossier + "/y.txt"));

    // Something that is no readable file is reported.
    QDir().mkpath(dossier + "/z.KV");
    f.fichierChoisi = dossier + "/z.kv";
    f->ChargeconfigItemClick();
    EXPECT_EQ(f.messages, QStringList{"Erreur lecture fichier configuration"});
    // A missing one is not.
    f.fichierChoisi = dossier + "/absent.kv";
    f->ChargeconfigItemClick();
    EXPECT_EQ(f.messages.size(), 1);

    // A set-up the disk will not take is said, with the file and why: on
    // "Sauve config." and on closing, which writes the program's own.
    const QString entete = QStringLiteral("La configuration n'a pas pu être enregistrée :\n"
                                          "Écriture impossible du fichier %1 : %2");
    f.messages.clear();
    f.fichierChoisi = dossier + "/y.kv";
    {
        // Caps the size of files at 100 bytes, too few for a configuration, so the write fails
        // with EFBIG. The block ends the cap before anything else is written.
        const TFileSizeLimit plein(100);
        f->SauveConfigItemClick();
    }
    EXPECT_EQ(f.messages, QStringList{entete.arg(dossier + "/y.KV", SystemMessage(EFBIG))});
    f.messages.clear();
    // A folder in place of the program's own file makes the close fail with EISDIR, reported as a
    // failed read and not as a failed write.
    QDir().mkpath(ConfigProgramme());
    f->show();
    f->close();
    EXPECT_EQ(f.messages,
              QStringList{QStringLiteral("La configuration n'a pas pu être enregistrée :\n"
                                         "Lecture impossible du fichier %1 : %2")
                              .arg(ConfigProgramme(), SystemMessage(EISDIR))});
    // SansConfig removes files, not folders, so this one has to be taken away here or it would
    // spoil later tests.
    QDir().rmdir(ConfigProgramme());
}

TEST(MultimetreForm, AClickOnAChannelPanelOpensItsDialog)
{
    const SansConfig sans;
    FenetreBode f(Model::MTX2, false);
    // Gives the timer something to be paused from: it runs before the click and has to run again
    // afterwards.
    f->MesureCB->setChecked(true);
    // Sends a full press and release at the widget's centre. The release reports no button still
    // held, as a real one does.
    const auto clique = [](QWidget* cible) {
        const QPointF centre(cible->width() / 2.0, cible->height() / 2.0);
        QMouseEvent appui(QEvent::MouseButtonPress, centre, cible->mapToGlobal(centre),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent relache(QEvent::MouseButtonRelease, centre, cible->mapToGlobal(centre),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cible, &appui);
        QCoreApplication::sendEvent(cible, &relache);
    };
    // Starts true so that only the lambda, run while the dialog is open, can turn it false.
    bool timerPendant = true;
    QTimer::singleShot(0, [&] {
        timerPendant = f->Timer->isActive();
        f.voiesDlg.OKBtnClick();
    });
    clique(f->Labels[2]); // the label passes the click to its box
    // The dialog works on the graph's own channel, not on a copy, so the addresses must match.
    EXPECT_EQ(f.voiesDlg.VoieLue, &f->graphe.voie[2]);
    EXPECT_FALSE(timerPendant); // paused while the dialog is open
    EXPECT_TRUE(f->Timer->isActive());
    EXPECT_TRUE(f->graphe.voie[2].Active);
    EXPECT_EQ(f->GroupBoxes[2]->title(), "CH1 efficace +5 V");

    QTimer::singleShot(0, [&] {
        // The arrow writes to the channel at once, and rejecting the dialog afterwards does not
        // roll it back.
        f.voieXDlg.MaxiSpin->ClickHaut();
        f.voieXDlg.reject();
    });
    clique(f->GroupBoxes[0]);
    EXPECT_EQ(f.voieXDlg.voieLue, &f->graphe.voie[0]);
    EXPECT_EQ(f->graphe.voie[0].maxi, 20000); // the arrows' change stays
}

TEST(MultimetreForm, ItsDialogsAreItsOwnWhileOpenAndOpenCentredEveryTime)
{
    const SansConfig sans;
    // Must be declared before the fixture. The dialogs are members of the fixture and become
    // children of this widget, which would delete them itself if it were destroyed first.
    QWidget principale; // the dialogs' usual owner, the main window
    FenetreBode f(Model::MTX2, false);
    QDialog* dialogues[] = {&f.voieXDlg, &f.voiesDlg, &f.constanteDlg};
    // The flags are passed again because setParent without them would turn the dialog into an
    // embedded child widget.
    for (QDialog* d : dialogues) d->setParent(&principale, d->windowFlags());
    principale.show();
    f->show();
    const QRect ecran = f->screen()->availableGeometry();
    // The entries follow the order of dialogues, since one index picks both the dialog and the
    // call that opens it.
    const std::function<void()> ouvertures[] = {[&] { f->GroupBoxFreqClick(); },
                                                [&] { f->VoieClick(1); },
                                                [&] { f->TraceliaSaveBtnClick(); }};
    for (int i = 0; i < 3; ++i) {
        QDialog* d = dialogues[i];
        SCOPED_TRACE(d->windowTitle().toStdString());
        QRect premiere;
        // The second opening shows that the place does not drift and that the temporary owner was
        // properly given back after the first.
        for (int fois = 0; fois < 2; ++fois) {
            QWidget* proprietaire = nullptr;
            QWindow* transitoire = nullptr;
            QRect place;
            // The owner and the position are read while the dialog is open, because the parent is
            // restored as soon as the opening call returns.
            QTimer::singleShot(0, [&] {
                proprietaire = d->parentWidget();
                transitoire = d->windowHandle()->transientParent();
                place = d->geometry();
                d->reject();
            });
            ouvertures[i]();
            EXPECT_EQ(proprietaire, f.fenetre.get());
            EXPECT_EQ(transitoire, f->windowHandle());
            // One pixel is allowed, since the centre of an integer rectangle is rounded when its
            // size is even.
            EXPECT_LE(std::abs(place.center().x() - ecran.center().x()), 1);
            EXPECT_LE(std::abs(place.center().y() - ecran.center().y()), 1);
            if (fois == 0) premiere = place;
            EXPECT_EQ(place, premiere);
            EXPECT_EQ(d->parentWidget(), &principale);
        }
    }
}
