#pragma once

#include <QDialog>

// The frequency axis of the frequency-response mode: range, measuring
// input and scale. Created once at start-up and kept for the run.
class TVoieXDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TVoieXDlg(QWidget* parent = nullptr);
};
