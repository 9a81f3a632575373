#pragma once

#include <QWidget>
#include <functional>

class QPainter;

// A surface that someone else draws on: each repaint hands a painter to
// OnPaint when it is set. It paints nothing itself, so the window colour
// shows through wherever OnPaint leaves the surface untouched. A double
// click goes to OnDblClick when it is set.
class TPaintBox : public QWidget
{
public:
    explicit TPaintBox(QWidget* parent = nullptr);

    std::function<void(QPainter&)> OnPaint;
    std::function<void()> OnDblClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
