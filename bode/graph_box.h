#pragma once

#include <QWidget>
#include <functional>

class QPainter;

// The surface the frequency-response graph is drawn on: each repaint hands
// a painter on it to OnPaint. It paints nothing of its own.
class TBoiteGraphe : public QWidget
{
public:
    explicit TBoiteGraphe(QWidget* parent = nullptr) : QWidget(parent) {}

    std::function<void(QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};
