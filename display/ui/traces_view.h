#pragma once

#include <QPoint>
#include <QWidget>

#include "display/trace_frame.h"
#include "display/traces.h"

// The traces drawn in the window, and what the mouse and the keys do to the
// view: the wheel zooms across around the pointer by 1-2-5 steps, a box
// dragged with the left button zooms into it, the middle button or the
// arrows pan, Escape shows everything. A cursor is dragged with the left
// button from within a few pixels of it; the vertical ones stand on the
// samples. Change says the view or a cursor moved.
class TVueTraces : public QWidget
{
    Q_OBJECT
public:
    explicit TVueTraces(QWidget* parent = nullptr);

    // New traces, shown whole; the selection, the cursors' display and the
    // dots stay when they still apply.
    void Montre(const TTraces& traces);
    void ToutAfficher();

    const TTraces& Traces() const { return traces_; }
    TCadrage& Cadrage() { return cadrage_; }
    const TCadrage& Cadrage() const { return cadrage_; }

signals:
    void Change();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum TGeste { gAucun, gBoite, gPan, gT1, gT2, gV1, gV2 };
    TGeste CurseurSous(QPoint p) const;
    void PlaceCurseur(TGeste curseur, QPoint p);
    void Modifie();

    TTraces traces_;
    TCadrage cadrage_;
    TGeste geste_ = gAucun;
    QPoint depart_, courant_;
};
