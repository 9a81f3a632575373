/*
 * Packs the trace drawing into a figure: the closure holds its own traces and view, so it can be
 * painted after the caller's are gone.
 */
#include "display/traces_figure.h"

#include "display/traces_paint.h"

TFigure FigureTraces(const TTraces& traces, const TCadrage& cadrage, QSize taille)
{
    return {QStringLiteral("Traces"), taille, [traces, cadrage](QPainter& p, const QRectF& zone) {
                DessineTraces(p, zone, traces, cadrage);
            }};
}

TFigure FigurePleineVue(const TTraces& traces, bool points)
{
    TCadrage cadrage;
    cadrage.points = points;
    ToutAfficher(traces, cadrage);
    return FigureTraces(traces, cadrage, kTailleFigure);
}
