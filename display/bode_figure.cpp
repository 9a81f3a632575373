/*
 * Pairs a title and a size with a painter that calls DessineBode on demand.
 */
#include "display/bode_figure.h"

#include "display/bode_paint.h"

TFigure FigureBode(const TDiagrammeBode& diagramme, QSize taille)
{
    return {QStringLiteral("Diagramme de Bode"), taille,
            [diagramme](QPainter& p, const QRectF& zone) { DessineBode(p, zone, diagramme); }};
}
