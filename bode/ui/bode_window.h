#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "bode/bode_diagram.h"
#include "bode/bode_source.h"
#include "display/figure.h"
#include "platform/ui/file_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;
class TPaintBox;
class Tgraphe;

// The Bode diagram window ("Diagramme de Bode"): the gain and phase of the
// points the "Multimètre" records, followed as they come, or of a saved
// table; the choice of Ve, Vs and the phase among the channels, the
// cut-offs, the theory model with its values, "Ajuster", and the figure for
// a report.
//
// The model it edits is the one given (the "Multimètre" set-up's, which
// keeps it in its .kv files); it outlives the window, and so does a graph
// it follows. Controls are public, for the tests to drive as a user would.
class TBodeForm : public QWidget
{
    Q_OBJECT
public:
    explicit TBodeForm(TReglageBode& reglage, QWidget* parent = nullptr);

    // Follows the recorded points of graphe, the instrument named in the
    // caption, from now on.
    void Suit(const Tgraphe& graphe, const QString& instrument);
    // A saved table, shown until the next Suit. A file that does not read
    // or gives no response is said, and the window keeps what it showed;
    // false then.
    bool Ouvre(const QString& nomFichier);
    bool Montre(TTableLue table, const QString& nomFichier);
    void OuvrirClick();
    // The points, the channels or the model changed: the diagram is made
    // again. A fit stays while the points it was made of do.
    void Actualise();
    void AjusterClick();

    // What is shown, as the figures draw it.
    const TDiagrammeBode& Diagramme() const { return diagramme_; }
    // The figure of the view; nothing without points.
    std::optional<TFigure> Figure() const;

    // Tests replace them.
    std::function<void(const QString&)> MontreMessage;
    std::function<QString(const TChoixFichier&)> ChoisitFichier;

    TPaintBox* Vue;
    QToolButton* OuvrirBtn;
    QToolButton* CopierBtn;
    QToolButton* ImageBtn;
    QToolButton* ImprimerBtn;
    QComboBox* VeCB;
    QComboBox* VsCB;
    QComboBox* PhaseCB;
    QLabel* CoupuresL;
    QComboBox* ModeleCB; // "Aucun", then the kinds in TGenreFiltre's order
    QCheckBox* ComposantsCB;
    // The model's values: f0 (fc), Q, R, L, C and K.
    std::array<QLabel*, 6> NomsValeurs;
    std::array<QLineEdit*, 6> Valeurs;
    QLabel* DonneL; // the frequencies the components give
    QPushButton* AjusterBtn;
    QLabel* AjustementL;
    QStatusBar* StatusBar;
    QLabel* PointsL;

protected:
    bool event(QEvent* event) override;

private:
    void CreeControles(); // bode_window_layout.cpp
    void ConnecteControles();
    void Source(TSourceBode source, const QString& fichier, const QDateTime& date);
    void RemplitVoies();
    void LitChoix();
    void MontreReglage();
    void ValeurEditee(std::size_t champ);
    void MetAJour();

    TReglageBode& reglage_;
    TReglageBode montre_; // what the model's controls show
    std::optional<TSourceBode> source_;
    std::vector<TVoieBode> voies_; // the source's, as the lists show them
    QString instrument_;
    QString fichier_;
    QDateTime date_;
    TChoixVoies choix_;
    std::optional<TAjustement> ajustement_;
    TReponseFrequence ajustee_; // the points ajustement_ was made of
    TDiagrammeBode diagramme_;
};
