/*
 * Runs the Bode diagram window, from a live graph or a table file to the drawn curves. Source
 * installs new data, and the controls' handlers change either the channel choice or the model
 * settings; all of them end in Actualise. That method recomputes the response, drops an outdated
 * fit and fills diagramme_, then MetAJour refreshes the labels, the buttons and the drawing from
 * it. Code that fills a control blocks its signals, so that showing a state is not mistaken for a
 * user's change.
 */
#include "bode/ui/bode_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolButton>
#include <cmath>

#include "bode/bode_texts.h"
#include "display/bode_figure.h"
#include "display/bode_paint.h"
#include "export/ui/figure_actions.h"
#include "link/number_reader.h"
#include "platform/ui/message_box.h"
#include "platform/ui/paint_box.h"
#include "util/number_format.h"

namespace
{

// One value of the model: its field, its unit, and when it is asked for.
struct TChamp {
    // A pointer to member, so that one loop can show every value and one handler can store
    // whichever was edited.
    double TReglageBode::*valeur;
    const char16_t* unite;
    bool composant;   // given with the components, else with the frequencies
    bool secondOrdre; // of a second-order model only
};

// The order of TBodeForm::Valeurs: f0 (fc), Q, R, L, C, then K, asked for always.
constexpr std::array<TChamp, 6> kChamps = {{
    {&TReglageBode::f0, u"Hz", false, false},
    {&TReglageBode::Q, u"", false, true},
    {&TReglageBode::R, u"Ω", true, false},
    {&TReglageBode::L, u"H", true, true},
    {&TReglageBode::C, u"F", true, false},
    {&TReglageBode::K, u"", false, false},
}};
// K's place in kChamps, needed because K is shown whether the model is given by components or by
// frequencies.
constexpr std::size_t kChampK = 5;
constexpr int kLargeurPanneau = 260;

QString TexteValeur(double v, const QString& unite)
{
    return unite.isEmpty() ? FormatGeneral(v, 6, 0) : TexteAvecPrefixe(v, 6, 0, unite);
}

// A value as a teacher types it: "1,5k", "100 nF", "10u", "2.2E-7"; its unit
// may be left out. Nothing for a text that is not a positive number.
std::optional<double> LitValeur(QString texte, const QString& unite)
{
    texte = texte.trimmed();
    // The unit goes first, which leaves the prefix at the end: "100 nF" becomes "100 n" once
    // trimmed again, and "10 uF" becomes "10 u", ready for the micro sign.
    if (!unite.isEmpty() && texte.endsWith(unite)) texte.chop(unite.size());
    texte = texte.trimmed();
    // The micro sign is not on a keyboard: u and the Greek mu stand for it.
    if (texte.endsWith(u'u') || texte.endsWith(u'\u03BC')) texte.back() = u'\u00B5';
    const double v = LitReel(texte);
    if (!std::isfinite(v) || v <= 0) return std::nullopt;
    return v;
}

// Two missing phases count as equal. NaN differs from itself, so without this test points with no
// phase would look changed at each refresh, and the fit would be dropped every time.
bool MemePoint(const TPointReponse& a, const TPointReponse& b)
{
    return a.f == b.f && a.gain == b.gain &&
           (a.phase == b.phase || (std::isnan(a.phase) && std::isnan(b.phase)));
}

bool MemesPoints(const TReponseFrequence& a, const TReponseFrequence& b)
{
    return std::equal(a.points.begin(), a.points.end(), b.points.begin(), b.points.end(),
                      MemePoint);
}

// The channel of that index among a combo's items, or its first item
// ("aucune") when there is none.
void Selectionne(QComboBox* liste, int indice)
{
    liste->setCurrentIndex(std::max(0, liste->findData(indice)));
}

} // namespace

TBodeForm::TBodeForm(TReglageBode& reglage, QWidget* parent)
    : QWidget(parent, Qt::Window), reglage_(reglage)
{
    // The program's face is the application's (Calibri), as in the other windows.
    CreeControles();
    // Needs the controls made just before, since it connects them and sets their callbacks.
    ConnecteControles();
    MontreMessage = [this](const QString& texte) { ShowMessage(texte, this); };
    ChoisitFichier = [this](const TChoixFichier& choix) {
        return ExecuteDialogueFichier(this, choix);
    };
    setWindowTitle(QStringLiteral("Diagramme de Bode"));
    resize(kTailleFigureBode + QSize(kLargeurPanneau, 90));
    MontreReglage();
    MetAJour();
}

std::optional<TFigure> TBodeForm::Figure() const
{
    if (diagramme_.reponse.points.empty()) return std::nullopt;
    // Laid out at the size of the drawing area, so the figure handed out has the proportions seen
    // on screen.
    return FigureBode(diagramme_, Vue->size());
}

void TBodeForm::ConnecteControles()
{
    OffreFigure(*Vue, [this] { return Figure(); });
    // Painting only reads diagramme_, so a change shows once Actualise has filled it and asked for
    // an update.
    Vue->OnPaint = [this](QPainter& p) { DessineBode(p, Vue->rect(), diagramme_); };
    connect(OuvrirBtn, &QToolButton::clicked, this, &TBodeForm::OuvrirClick);
    for (QComboBox* liste : {VeCB, VsCB, PhaseCB})
        connect(liste, &QComboBox::currentIndexChanged, this, &TBodeForm::LitChoix);
    connect(ModeleCB, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Item 0 is no model, so item i stands for kind i - 1; MontreReglage applies the opposite
        // shift.
        reglage_.genre = i > 0 ? std::optional(TGenreFiltre(i - 1)) : std::nullopt;
        Actualise();
    });
    connect(ComposantsCB, &QCheckBox::toggled, this, [this](bool composants) {
        reglage_.composants = composants;
        Actualise();
    });
    // The index c names the same value in Valeurs, NomsValeurs and kChamps, so the three must keep
    // one order.
    for (std::size_t c = 0; c < Valeurs.size(); ++c)
        connect(Valeurs[c], &QLineEdit::editingFinished, this, [this, c] { ValeurEditee(c); });
    connect(AjusterBtn, &QPushButton::clicked, this, &TBodeForm::AjusterClick);
}

// The empty file name marks a live source. Points recorded later appear at the next Actualise,
// which asks the source for its response again.
void TBodeForm::Suit(const Tgraphe& graphe, const QString& instrument)
{
    instrument_ = instrument;
    Source(TSourceBode(graphe), {}, QDateTime::currentDateTime());
}

bool TBodeForm::Ouvre(const QString& nomFichier)
{
    QString erreur;
    std::optional<TTableLue> table = LitTable(nomFichier, &erreur);
    if (!table) {
        MontreMessage(erreur);
        return false;
    }
    return Montre(std::move(*table), nomFichier);
}

bool TBodeForm::Montre(TTableLue table, const QString& nomFichier)
{
    QString erreur;
    std::optional<TSourceBode> source =
        TSourceBode::DeLaTable(std::move(table), nomFichier, &erreur);
    // A refused table leaves the source, the instrument and the title as they were, because
    // nothing is assigned before this test.
    if (!source) {
        MontreMessage(erreur);
        return false;
    }
    const QFileInfo info(nomFichier);
    // The instrument followed until now did not necessarily produce the file's points, so its name
    // must not stay on the diagram.
    instrument_.clear();
    Source(std::move(*source), info.fileName(), info.lastModified());
    return true;
}

void TBodeForm::OuvrirClick()
{
    const QString nom =
        ChoisitFichier({false,
                        QStringLiteral("Ouvrir des points enregistrés"),
                        {QStringLiteral("Points du Multimètre et balayages (*.rw3 *.txt *.csv)"),
                         QStringLiteral("Tous les fichiers (*)")},
                        QString()});
    // An empty name means that the dialog was cancelled.
    if (!nom.isEmpty()) Ouvre(nom);
}

// Replaces all that depends on the old data before the single refresh at the end. The default
// choice is set first, then the lists are emptied so that RemplitVoies finds them different and
// fills them again with that choice selected.
void TBodeForm::Source(TSourceBode source, const QString& fichier, const QDateTime& date)
{
    source_ = std::move(source);
    fichier_ = fichier;
    date_ = date;
    choix_ = source_->ChoixParDefaut();
    ajustement_.reset();
    diagramme_.reponse = {};
    // A new source shows its own default choice, even with the same channels.
    for (QComboBox* liste : {VeCB, VsCB, PhaseCB}) {
        // Unblocked, clear() would call LitChoix, which would read the missing item data as 0, the
        // frequency's index, and overwrite the default choice.
        const QSignalBlocker bloque(liste);
        liste->clear();
    }
    setWindowTitle(fichier.isEmpty() ? QStringLiteral("Diagramme de Bode")
                                     : QStringLiteral("Diagramme de Bode - ") + fichier);
    Actualise();
}

// Rebuilds the three channel lists only when their content has changed, since it runs at each
// refresh.
void TBodeForm::RemplitVoies()
{
    const std::vector<TVoieBode> voies = source_->Voies();
    QStringList textes = {QStringLiteral("(aucune)")};
    QList<int> indices = {-1};
    for (const TVoieBode& v : voies) {
        textes << (v.unite.isEmpty() ? v.nom : QStringLiteral("%1 (%2)").arg(v.nom, v.unite));
        indices << v.indice;
    }
    QStringList montres;
    QList<int> montresIndices;
    // One list is enough for the comparison, as the three are always filled with the same items.
    for (int i = 0; i < VeCB->count(); ++i) {
        montres << VeCB->itemText(i);
        montresIndices << VeCB->itemData(i).toInt();
    }
    voies_ = voies;
    if (textes == montres && indices == montresIndices) return;
    // Channels activated or put off: a choice that is gone takes the default.
    const TChoixVoies defaut = source_->ChoixParDefaut();
    const auto garde = [&](int choix, int sinon) {
        // The index -1 is in the list too, so a deliberate "(aucune)" is kept even when a suitable
        // channel has since been activated.
        return indices.contains(choix) ? choix : sinon;
    };
    choix_ = {garde(choix_.ve, defaut.ve), garde(choix_.vs, defaut.vs),
              garde(choix_.phase, defaut.phase)};
    for (QComboBox* liste : {VeCB, VsCB, PhaseCB}) {
        const QSignalBlocker bloque(liste);
        liste->clear();
        for (qsizetype i = 0; i < textes.size(); ++i) liste->addItem(textes[i], indices[i]);
    }
    // The blockers in the loop ended with each turn, so the selection needs its own.
    const QSignalBlocker bloqueVe(VeCB), bloqueVs(VsCB), bloquePhase(PhaseCB);
    Selectionne(VeCB, choix_.ve);
    Selectionne(VsCB, choix_.vs);
    Selectionne(PhaseCB, choix_.phase);
}

void TBodeForm::LitChoix()
{
    // All three lists are read whichever one changed, which keeps choix_ equal to what is on
    // screen.
    choix_ = {VeCB->currentData().toInt(), VsCB->currentData().toInt(),
              PhaseCB->currentData().toInt()};
    Actualise();
}

void TBodeForm::MontreReglage()
{
    // Remembers what the controls show; Actualise compares it with reglage_ to know when they need
    // filling again.
    montre_ = reglage_;
    const QSignalBlocker bloqueModele(ModeleCB), bloqueComposants(ComposantsCB);
    ModeleCB->setCurrentIndex(reglage_.genre ? int(*reglage_.genre) + 1 : 0);
    ComposantsCB->setChecked(reglage_.composants);
    const bool modele = reglage_.genre.has_value();
    const bool second = modele && SecondOrdre(*reglage_.genre);
    ComposantsCB->setVisible(modele);
    ComposantsCB->setText(second ? QStringLiteral("Par R, L et C") : QStringLiteral("Par R et C"));
    NomsValeurs[0]->setText(second ? QStringLiteral("f0") : QStringLiteral("fc"));
    for (std::size_t c = 0; c < kChamps.size(); ++c) {
        const TChamp& champ = kChamps[c];
        // A first-order model given by frequencies shows fc and K; a second-order one given by
        // components shows R, L, C and K.
        const bool montre = modele && (c == kChampK || champ.composant == reglage_.composants) &&
                            (!champ.secondOrdre || second);
        NomsValeurs[c]->setVisible(montre);
        Valeurs[c]->setVisible(montre);
        Valeurs[c]->setText(TexteValeur(reglage_.*champ.valeur, QString::fromUtf16(champ.unite)));
        Valeurs[c]->setModified(false);
    }
}

void TBodeForm::ValeurEditee(std::size_t c)
{
    QLineEdit* edit = Valeurs[c];
    // editingFinished also comes when the focus merely leaves the box. Reading an untouched text
    // back would round the stored value to the 6 digits shown, 1234.5678 becoming 1234.57.
    if (!edit->isModified()) return;
    const TChamp& champ = kChamps[c];
    const QString unite = QString::fromUtf16(champ.unite);
    if (const std::optional<double> v = LitValeur(edit->text(), unite)) {
        reglage_.*champ.valeur = *v;
    } else {
        // The refused text is quoted here because the box is about to lose it; the message goes
        // after 8 seconds.
        StatusBar->showMessage(
            QStringLiteral("« %1 » n'est pas une valeur positive : par exemple 1,5k, 100n ou "
                           "2,2E-7")
                .arg(edit->text()),
            8000);
    }
    // Either way the box shows the value kept.
    edit->setText(TexteValeur(reglage_.*champ.valeur, unite));
    edit->setModified(false);
    // The box is already up to date, so Actualise has no need to fill all the controls again.
    montre_ = reglage_;
    Actualise();
}

// The order matters: the channel lists come first because they may change choix_, then the
// response read with it, then the check of the fit against that response, and last the cut-offs
// and names for the drawing.
void TBodeForm::Actualise()
{
    if (reglage_ != montre_) MontreReglage();
    if (source_) {
        RemplitVoies();
        TReponseFrequence reponse = source_->Reponse(choix_);
        // Live points are dated from their last change, so a refresh that brings nothing new keeps
        // the date. A file keeps the modification time given by Montre.
        if (!source_->Fichier() && !MemesPoints(reponse, diagramme_.reponse))
            date_ = QDateTime::currentDateTime();
        diagramme_.reponse = std::move(reponse);
    }
    // A fit holds for one kind and one set of points. Changing f0, Q, K or a component leaves it
    // in place, since none of them is an input of the fit.
    if (ajustement_ &&
        (reglage_.genre != ajustement_->modele.genre || !MemesPoints(diagramme_.reponse, ajustee_)))
        ajustement_.reset();
    TDiagrammeBode& d = diagramme_;
    d.coupures = CoupuresPour(d.reponse, reglage_.genre);
    d.reglage = reglage_;
    d.ajustement = ajustement_;
    // Gives the chosen channel's name, or the fallback when the index is -1 and so matches no
    // channel.
    const auto nom = [this](int indice, const QString& aucun) {
        for (const TVoieBode& v : voies_)
            if (v.indice == indice) return v.nom;
        return aucun;
    };
    d.nomVe = nom(choix_.ve, QStringLiteral("Ve"));
    d.nomVs = nom(choix_.vs, QStringLiteral("Vs"));
    d.nomPhase = nom(choix_.phase, QString());
    d.instrument = instrument_;
    d.date = date_;
    d.fichier = fichier_;
    MetAJour();
}

void TBodeForm::AjusterClick()
{
    if (!reglage_.genre) return;
    // Keeps a copy of the fitted points before refreshing: Actualise compares them with the
    // current ones, and would drop the new fit at once if they differed.
    ajustee_ = diagramme_.reponse;
    ajustement_ = Ajuste(ajustee_, *reglage_.genre);
    Actualise();
}

// Computes no curve: it shows what Actualise left in diagramme_, and also works before there is a
// source, when the response is empty.
void TBodeForm::MetAJour()
{
    const TDiagrammeBode& d = diagramme_;
    const bool points = !d.reponse.points.empty();
    CoupuresL->setText(points ? TexteCoupures(d.coupures).join(u'\n')
                              : QStringLiteral("Aucun point"));
    const std::optional<TModeleFiltre> m = ModeleTheorique(reglage_);
    // Frequencies derived from the model are worth showing only when components were entered;
    // otherwise they are already in the boxes.
    DonneL->setVisible(m && reglage_.composants);
    if (m) DonneL->setText(TexteFrequences(*m));
    AjusterBtn->setEnabled(m && points);
    AjustementL->setText(ajustement_ ? TexteAjustement(*ajustement_).join(u'\n') : QString());
    QPalette couleur = AjustementL->palette();
    // Red marks a fit that did not converge. The normal colour is taken from the window, because
    // the label's own palette still holds the red of an earlier fit.
    couleur.setColor(QPalette::WindowText, ajustement_ && !ajustement_->converge
                                               ? Qt::red
                                               : palette().color(QPalette::WindowText));
    AjustementL->setPalette(couleur);
    QString etat = TextePoints(int(d.reponse.points.size()), d.reponse.ecartes);
    // Without Ve or Vs every point is left out, so the count alone would not tell the user what to
    // do.
    if (source_ && (choix_.ve < 0 || choix_.vs < 0))
        etat += QStringLiteral(" : choisissez Ve et Vs");
    PointsL->setText(etat);
    for (QToolButton* b : {CopierBtn, ImageBtn, ImprimerBtn}) b->setEnabled(points);
    Vue->update();
}

bool TBodeForm::event(QEvent* event)
{
    // The controls' long hints, in the window's own status line.
    if (event->type() == QEvent::StatusTip) {
        StatusBar->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        // Returning true ends the event here, so it does not go on to a parent window's status
        // line.
        return true;
    }
    return QWidget::event(event);
}
