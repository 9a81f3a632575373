#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "display/figure.h"

class QPrinter;
class QToolButton;
class QWidget;

// What the program does with a graph's figure, for any window that shows
// one. A graph joins with one call to OffreFigure; the rest is here.

// Gives the surface, in its context menu and on its keys while it has the
// focus, "Copier l'image" (Ctrl+C), "Enregistrer l'image…" (Ctrl+S) and
// "Imprimer…" (Ctrl+P), after the actions it already has (which the menu
// shows first). figure is asked for when one runs; nothing, when the graph
// has nothing to show, disables them in the menu and the keys do nothing.
void OffreFigure(QWidget& surface, std::function<std::optional<TFigure>()> figure);

// The same three on a window's tool bar (platform/ui/tool_bar.h), after
// what the bar holds: "Copier l'image", "Enregistrer l'image…",
// "Imprimer…", each with its key in its hint. Nothing happens while figure
// gives nothing; the window enables them as it sees fit.
struct TBoutonsFigure {
    QToolButton* copier;
    QToolButton* enregistrer;
    QToolButton* imprimer;
};
TBoutonsFigure BoutonsFigure(QWidget* barre, QWidget* fenetre,
                             std::function<std::optional<TFigure>()> figure);

// The clipboard gets the figure as a PNG (image/png) and as an SVG
// (image/svg+xml), in one go.
void CopieImage(const TFigure& figure);

// Asks for a file ("Enregistrer l'image", PNG, SVG or PDF) and writes it:
// a name ending in .png, .svg or .pdf is written in that form, any other
// takes the chosen filter's form and extension. A failure is shown over
// parent; false when nothing was written.
bool EnregistreImage(QWidget* parent, const TFigure& figure);
// The same without the dialog: nomFichier and the filter chosen.
bool EcritImageChoisie(QWidget* parent, QString nomFichier, const QString& filtre,
                       const TFigure& figure);

// The print preview ("Imprimer…") on an A4 landscape page; printing from it.
void Imprime(QWidget* parent, const TFigure& figure);
// One page of the figure on printer, as the preview and the print have it.
void PeintImpression(QPrinter& printer, const TFigure& figure);
// A printer set as "Imprimer…" sets it: A4, landscape, margins of 10 mm.
void PrepareImprimante(QPrinter& printer);
