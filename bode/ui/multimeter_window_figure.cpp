// The figure of the frequency-response window's graph.

#include "bode/ui/multimeter_window.h"
#include "display/frequency_figure.h"
#include "export/ui/figure_actions.h"
#include "link/link_state.h"
#include "platform/ui/paint_box.h"
#include "util/cp1252.h"

void TMultimetreForm::OffreFigureGraphe()
{
    // A click on the graph gives it the keys of its figure.
    Oscillo->setFocusPolicy(Qt::ClickFocus);
    OffreFigure(*Oscillo, [this] { return Figure(); });
    connect(this, &TMultimetreForm::GrapheChange, this, [this] {
        if (graphe.NbrePoints == pointsDates_) return;
        pointsDates_ = graphe.NbrePoints;
        datePoints_ = QDateTime::currentDateTime();
    });
}

std::optional<TFigure> TMultimetreForm::Figure() const
{
    if (graphe.NbrePoints == 0) return std::nullopt;
    return FigureGraphe(graphe, FromCp1252(liens_.etat.NomOscillo), datePoints_);
}
