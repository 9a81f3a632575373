/*
 * Hands repaints and double clicks to callbacks set by the owner.
 */
#include "platform/ui/paint_box.h"

#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {}

void TPaintBox::paintEvent(QPaintEvent*)
{
    if (!OnPaint) return;
    // The painter lives only for this call, so OnPaint must not keep it.
    QPainter painter(this);
    OnPaint(painter);
}

void TPaintBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (OnDblClick)
        OnDblClick();
    else
        QWidget::mouseDoubleClickEvent(event);
}
