#pragma once

#include <QWidget>

// The host-link form: carries the conversations with Tracelia and the
// exports both windows share. A window of its own that is never shown,
// created once at start-up and kept for the run.
class TFormDDE : public QWidget
{
    Q_OBJECT
public:
    explicit TFormDDE(QWidget* parent = nullptr);
};
