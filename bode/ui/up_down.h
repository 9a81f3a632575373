#pragma once

#include <QWidget>

class QToolButton;

// Up and down arrows over a bounded position, beside a text that someone
// else keeps. Each arrow moves the position by one inside [Min, Max] and
// reports the move; the bounds never move the position by themselves.
class TUpDown : public QWidget
{
    Q_OBJECT
public:
    TUpDown(int min, int max, int position, QWidget* parent = nullptr);

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    void SetMin(int min) { min_ = min; }
    void SetMax(int max) { max_ = max; }
    // Brought into [Min, Max].
    void SetPosition(int position);

    // The arrows, as a click on them does.
    void ClickHaut() { Deplace(+1); }
    void ClickBas() { Deplace(-1); }

signals:
    void Click(); // the position moved by an arrow

private:
    void Deplace(int pas);

    int min_, max_, position_;
};
