#pragma once

#include <QDialog>

// Configuration of one measured channel of the frequency-response mode.
// Created once at start-up and kept for the run. MultimetreOK tells the main
// window whether a measurement catalogue was found, which is what makes the
// frequency-response mode available.
class TVoiesDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TVoiesDlg(QWidget* parent = nullptr);

    bool MultimetreOK = false;
};
