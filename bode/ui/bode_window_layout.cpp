// The controls of the Bode diagram window: the tool bar, the diagram, the
// panel of choices and results on its right, the status line.

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>

#include "bode/bode_texts.h"
#include "bode/ui/bode_window.h"
#include "export/ui/figure_actions.h"
#include "platform/ui/hint.h"
#include "platform/ui/paint_box.h"
#include "platform/ui/tool_bar.h"

namespace
{

QLabel* Texte(QWidget* parent)
{
    // The parent owns the label; its text stays empty here. Wrapping lets a long result grow
    // downwards instead of forcing the panel wider.
    auto* l = new QLabel(parent);
    l->setWordWrap(true);
    // Lets the user select a result with the mouse and copy it.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QString Capitale(QString t)
{
    // The test keeps t[0] from being read in an empty string. The text is taken by value, so the
    // caller's own is left alone.
    if (!t.isEmpty()) t[0] = t[0].toUpper();
    return t;
}

} // namespace

// Creates the widgets and their layouts only; the signals are left to ConnecteControles. The
// control pointers have no initial value in the class, so nothing may touch them before this has
// run.
void TBodeForm::CreeControles()
{
    auto* barre = new QWidget(this);
    // Has to come first: the cast at the end of the bar relies on the layout this leaves on it
    // being a QHBoxLayout.
    RangeeOutil(barre);
    OuvrirBtn = BoutonOutil(barre, QStringLiteral("Ouvrir…"),
                            QStringLiteral("|Ouvrir les points d'un fichier (Multimètre, "
                                           "balayage)"),
                            QStyle::SP_DialogOpenButton, QSize(96, 42));
    SeparateurOutil(barre);
    // A callback rather than a figure, since there is nothing to draw yet while the window is
    // being built; Figure() may also return nothing.
    const TBoutonsFigure boutons = BoutonsFigure(barre, this, [this] { return Figure(); });
    CopierBtn = boutons.copier;
    ImageBtn = boutons.enregistrer;
    ImprimerBtn = boutons.imprimer;
    static_cast<QHBoxLayout*>(barre->layout())->addStretch(1);

    Vue = new TPaintBox(this);
    // A click on the diagram takes the focus away from a value being typed, while Tab passes the
    // diagram by.
    Vue->setFocusPolicy(Qt::ClickFocus);
    Vue->setMinimumSize(480, 360);

    auto* panneau = new QWidget(this);
    panneau->setMinimumWidth(220);
    auto* pile = new QVBoxLayout(panneau);
    pile->setContentsMargins(4, 4, 4, 4);

    auto* voies = new QGroupBox(QStringLiteral("Voies"), panneau);
    auto* formeVoies = new QFormLayout(voies);
    // The three lists start empty: their entries depend on the channels of the source shown.
    VeCB = new QComboBox(voies);
    VsCB = new QComboBox(voies);
    PhaseCB = new QComboBox(voies);
    SetHint(VeCB, QStringLiteral("|La tension d'entrée du circuit"));
    SetHint(VsCB, QStringLiteral("|La tension de sortie du circuit"));
    SetHint(PhaseCB, QStringLiteral("|Le déphasage de la sortie sur l'entrée"));
    formeVoies->addRow(QStringLiteral("Ve"), VeCB);
    formeVoies->addRow(QStringLiteral("Vs"), VsCB);
    formeVoies->addRow(QStringLiteral("Phase"), PhaseCB);
    pile->addWidget(voies);

    auto* coupures = new QGroupBox(QStringLiteral("Coupures à -3 dB"), panneau);
    CoupuresL = Texte(coupures);
    (new QVBoxLayout(coupures))->addWidget(CoupuresL);
    pile->addWidget(coupures);

    auto* modele = new QGroupBox(QStringLiteral("Modèle théorique"), panneau);
    auto* pileModele = new QVBoxLayout(modele);
    ModeleCB = new QComboBox(modele);
    // "Aucun" holds index 0, so each kind sits one place after its rank in the loop's list:
    // gfPasseBas1 at 1, gfPasseHaut2 at 5. Adding or moving a kind shifts these indexes.
    ModeleCB->addItem(QStringLiteral("Aucun"));
    for (const TGenreFiltre g :
         {gfPasseBas1, gfPasseHaut1, gfPasseBas2, gfPasseBande2, gfPasseHaut2})
        ModeleCB->addItem(Capitale(NomDuModele(g)));
    SetHint(ModeleCB, QStringLiteral("|La courbe théorique tracée sur les points"));
    pileModele->addWidget(ModeleCB);
    ComposantsCB = new QCheckBox(modele);
    SetHint(ComposantsCB, QStringLiteral("|Le modèle donné par les composants du circuit"));
    pileModele->addWidget(ComposantsCB);
    auto* formeValeurs = new QFormLayout;
    // One caption for each place of Valeurs, in the same order: index 0 is fc, 5 is K. The loop
    // runs over the size of Valeurs, so a longer array needs a longer list here, or the lookup
    // runs past its end.
    const QStringList noms = {QStringLiteral("fc"), QStringLiteral("Q"), QStringLiteral("R"),
                              QStringLiteral("L"),  QStringLiteral("C"), QStringLiteral("K")};
    for (std::size_t c = 0; c < Valeurs.size(); ++c) {
        NomsValeurs[c] = new QLabel(noms[qsizetype(c)], modele);
        Valeurs[c] = new QLineEdit(modele);
        SetHint(Valeurs[c], QStringLiteral("|Un nombre, avec son préfixe : 1,5k, 100n, 10u"));
        formeValeurs->addRow(NomsValeurs[c], Valeurs[c]);
    }
    // The form was made without a parent; this call hands it to the group's layout.
    pileModele->addLayout(formeValeurs);
    DonneL = Texte(modele);
    pileModele->addWidget(DonneL);
    AjusterBtn = new QPushButton(QStringLiteral("Ajuster"), modele);
    SetHint(AjusterBtn, QStringLiteral("|Ajuste les valeurs du modèle aux points (moindres "
                                       "carrés)"));
    pileModele->addWidget(AjusterBtn);
    AjustementL = Texte(modele);
    pileModele->addWidget(AjustementL);
    pile->addWidget(modele);
    // Takes the spare height, so the groups stay together at the top.
    pile->addStretch(1);

    // A plain QWidget has no status bar of its own, unlike QMainWindow: this one is placed by hand
    // at the bottom of the page.
    StatusBar = new QStatusBar(this);
    PointsL = new QLabel(StatusBar);
    StatusBar->addWidget(PointsL, 1);

    // The panel's width is the user's: a long model's values need more.
    auto* milieu = new QSplitter(Qt::Horizontal, this);
    milieu->addWidget(Vue);
    milieu->addWidget(panneau);
    // Only the diagram has a stretch factor, so widening the window enlarges it and leaves the
    // panel's width alone.
    milieu->setStretchFactor(0, 1);
    // Dragging the handle stops at the minimum widths, 480 for the diagram and 220 for the panel,
    // instead of folding one away.
    milieu->setChildrenCollapsible(false);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(barre);
    // The splitter takes all the spare height; the bar and the status line keep theirs.
    page->addWidget(milieu, 1);
    page->addWidget(StatusBar);
}
