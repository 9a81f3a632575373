/*
 * Passes each repaint to the OnPaint callback, and draws nothing while none is set.
 */
#include "bode/graph_box.h"

#include <QPainter>

void TBoiteGraphe::paintEvent(QPaintEvent*)
{
    if (!OnPaint) return;
    QPainter painter(this);
    OnPaint(painter);
}
