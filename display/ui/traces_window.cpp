/*
 * Builds the window that shows traces and keeps its controls in step with the view. Vue holds both
 * the traces and their framing (Cadrage), which is the state the window shares: the boxes write
 * the channel, the points and the cursors into it, and MetAJour reads it back to set the readout
 * and the buttons. Traces come in through Suit or Ouvre, and both pass them to Montre.
 * CreeControles has to run before anything touches Vue or a control, because it creates them.
 */
#include "display/ui/traces_window.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QShortcut>
#include <QToolButton>

#include "display/cursor_readout.h"
#include "display/trace_settings.h"
#include "display/traces_figure.h"
#include "display/ui/traces_view.h"
#include "export/table_reader.h"
#include "export/ui/figure_actions.h"
#include "platform/ui/message_box.h"
#include "platform/ui/tool_bar.h"

namespace
{

const QSize kBouton(96, 42);

} // namespace

TTracesForm::TTracesForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Traces"));
    QFont police = font();
    police.setFamily(QStringLiteral("Calibri"));
    setFont(police);
    // Ouvre and OuvrirClick reach the user only through these two functions, so a replacement
    // stands in for the whole dialog. Neither may be left empty: calling an empty std::function
    // throws.
    MontreMessage = [this](const QString& texte) { ShowMessage(texte, this); };
    ChoisitFichier = [this](const TChoixFichier& choix) {
        return ExecuteDialogueFichier(this, choix);
    };
    CreeControles();
    resize(kTailleFigure + QSize(0, 110));
    // The framing gets the stored choice before the box does. If the box then changes, its handler
    // merely writes the same value again.
    Vue->Cadrage().points = TracesEnPoints();
    PointsCB->setChecked(Vue->Cadrage().points);
    // Set by hand because CreeControles checks CurseursCB before connecting it, so that check
    // never reached the framing.
    Vue->Cadrage().curseurs = true;
    MetAJour();
}

void TTracesForm::CreeControles()
{
    // Each call takes the traces, framing and view size of that moment, so the figure follows the
    // current zoom and window size. Without traces there is no figure, hence nullopt.
    const auto figure = [this]() -> std::optional<TFigure> {
        if (Vue->Traces().Vide()) return std::nullopt;
        return FigureTraces(Vue->Traces(), Vue->Cadrage(), Vue->size());
    };
    auto* barre = new QWidget(this);
    RangeeOutil(barre);
    OuvrirBtn = BoutonOutil(barre, QStringLiteral("Ouvrir…"),
                            QStringLiteral("|Ouvrir une acquisition enregistrée"),
                            QStyle::SP_DialogOpenButton, kBouton);
    ToutBtn = BoutonOutil(barre, QStringLiteral("Tout afficher"),
                          QStringLiteral("|Toute l'acquisition (Échap)"), QStyle::SP_BrowserReload,
                          kBouton);
    SeparateurOutil(barre);
    const TBoutonsFigure boutons = BoutonsFigure(barre, this, figure);
    CopierBtn = boutons.copier;
    ImageBtn = boutons.enregistrer;
    ImprimerBtn = boutons.imprimer;
    SeparateurOutil(barre);
    // Relies on RangeeOutil giving barre a QHBoxLayout; the cast does not check it, so another
    // kind of layout there would break the lines below.
    auto* rangee = static_cast<QHBoxLayout*>(barre->layout());
    rangee->addSpacing(8);
    rangee->addWidget(new QLabel(QStringLiteral("Voie :"), barre));
    VoieCB = new QComboBox(barre);
    VoieCB->setToolTip(QStringLiteral("La voie dont l'axe est gradué et que mesurent V1 et V2"));
    rangee->addWidget(VoieCB);
    rangee->addSpacing(8);
    PointsCB = new QCheckBox(QStringLiteral("Points"), barre);
    PointsCB->setToolTip(QStringLiteral("Les échantillons en points plutôt que reliés"));
    rangee->addWidget(PointsCB);
    CurseursCB = new QCheckBox(QStringLiteral("Curseurs"), barre);
    CurseursCB->setChecked(true);
    rangee->addWidget(CurseursCB);
    rangee->addStretch(1);

    Vue = new TVueTraces(this);
    Lectures = new QLabel(this);
    Lectures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Lectures->setContentsMargins(8, 2, 8, 4);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(barre);
    // The stretch of 1 gives the view the height gained when the window is enlarged; the tool bar
    // and the readout keep theirs.
    page->addWidget(Vue, 1);
    page->addWidget(Lectures);

    auto* tout = new QAction(QStringLiteral("Tout afficher"), Vue);
    connect(tout, &QAction::triggered, Vue, &TVueTraces::ToutAfficher);
    auto* ouvrir = new QAction(QStringLiteral("Ouvrir…"), Vue);
    ouvrir->setShortcut(QKeySequence::Open);
    // The action belongs to Vue, but with this context the shortcut works wherever the focus is in
    // the window.
    ouvrir->setShortcutContext(Qt::WindowShortcut);
    connect(ouvrir, &QAction::triggered, this, &TTracesForm::OuvrirClick);
    Vue->addAction(tout);
    Vue->addAction(ouvrir);
    OffreFigure(*Vue, figure);
    connect(OuvrirBtn, &QToolButton::clicked, this, &TTracesForm::OuvrirClick);
    connect(ToutBtn, &QToolButton::clicked, Vue, &TVueTraces::ToutAfficher);
    connect(VoieCB, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The index is -1 when the list has no current item. Choosing the selected channel again
        // must not reset its v1 and v2.
        if (i < 0 || i == Vue->Cadrage().selection) return;
        Vue->Cadrage().selection = i;
        // CourbeVerticale is given the framing, so the new selection has to be written there
        // first.
        const TCourbe& y = *CourbeVerticale(Vue->Traces(), Vue->Cadrage());
        TCadrage& c = Vue->Cadrage();
        // The old levels were on another channel's scale, so both restart at 2 and -2 divisions of
        // the new one. The last argument is a hundredth of a division: 0.005 when parDivision is
        // 0.5.
        c.v1 = Niveau(y, DeDivisions(y, 2), y.parDivision / 100);
        c.v2 = Niveau(y, DeDivisions(y, -2), y.parDivision / 100);
        Vue->update();
        MetAJour();
    });
    connect(PointsCB, &QCheckBox::toggled, this, [this](bool points) {
        Vue->Cadrage().points = points;
        // Goes to the setting the constructor reads with TracesEnPoints. The cursor choice has no
        // such setting, so a window starts with cursors shown.
        EcritTracesEnPoints(points);
        Vue->update();
    });
    connect(CurseursCB, &QCheckBox::toggled, this, [this](bool montres) {
        Vue->Cadrage().curseurs = montres;
        Vue->update();
        MetAJour();
    });
    connect(Vue, &TVueTraces::Change, this, &TTracesForm::MetAJour);
}

void TTracesForm::Suit(const TTraces& traces)
{
    Montre(traces);
}

void TTracesForm::Montre(const TTraces& traces)
{
    // The view must have the traces first: the list below takes its selection from the view, and
    // MetAJour reads the traces back from it.
    Vue->Montre(traces);
    // Adding the first item to an empty list makes it current. Unblocked, that signal would reach
    // the VoieCB handler and replace a selection of 1 with 0, and the levels with it.
    const QSignalBlocker bloque(VoieCB);
    VoieCB->clear();
    for (const TCourbe& c : traces.voies) VoieCB->addItem(c.colonne.EnTete.Nom);
    VoieCB->setCurrentIndex(Vue->Cadrage().selection);
    // An XY trace, or a single channel, leaves no channel to choose.
    VoieCB->setEnabled(!traces.xy && traces.voies.size() > 1);
    setWindowTitle(traces.fichier.isEmpty() ? QStringLiteral("Traces")
                                            : QStringLiteral("Traces - ") + traces.fichier);
    MetAJour();
}

bool TTracesForm::Ouvre(const QString& nomFichier)
{
    QString erreur;
    // From here erreur alone decides: LitTable must fill it whenever it returns no table, since
    // *table is read below without another test.
    const std::optional<TTableLue> table = LitTable(nomFichier, &erreur);
    // One column has nothing to be plotted against, so a table that reads well is still refused,
    // by the same path as a read error.
    if (table && table->Colonnes.size() < 2)
        erreur = QStringLiteral("Le fichier %1 n'a qu'une colonne : rien à tracer.")
                     .arg(QFileInfo(nomFichier).fileName());
    if (!erreur.isEmpty()) {
        MontreMessage(erreur);
        return false;
    }
    const QFileInfo info(nomFichier);
    Montre(TracesFichier(*table, info.fileName(), info.lastModified()));
    return true;
}

void TTracesForm::OuvrirClick()
{
    const QString nom = ChoisitFichier(
        {false,
         QStringLiteral("Ouvrir une acquisition"),
         {QStringLiteral("Acquisitions (*.rw3 *.txt *.csv)"), QStringLiteral("Tracelia (*.rw3)"),
          QStringLiteral("Tableur ASCII (*.txt)"), QStringLiteral("CSV (*.csv)"),
          QStringLiteral("Tous les fichiers (*)")},
         QString()});
    // An empty name means no file was chosen, and the window stays as it is. The result of Ouvre
    // can be ignored because it has already shown the message.
    if (!nom.isEmpty()) Ouvre(nom);
}

void TTracesForm::MetAJour()
{
    const bool vide = Vue->Traces().Vide();
    // OuvrirBtn is left out on purpose: opening a file must stay possible while the window is
    // empty.
    for (QWidget* w : {static_cast<QWidget*>(ToutBtn), static_cast<QWidget*>(CopierBtn),
                       static_cast<QWidget*>(ImageBtn), static_cast<QWidget*>(ImprimerBtn)})
        w->setEnabled(!vide);
    Lectures->setText(Vue->Cadrage().curseurs
                          ? LecturesCurseurs(Vue->Traces(), Vue->Cadrage()).join(u'\n')
                          : QString());
    // Also hidden when there are no traces, so an empty readout takes no height from the view.
    Lectures->setVisible(Vue->Cadrage().curseurs && !vide);
}
