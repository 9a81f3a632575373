/*
 * Sets the dialog's title; MultimetreOK keeps its default of false here.
 */
#include "bode/channel_dialog.h"

TVoiesDlg::TVoiesDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Configuration d'une voie"));
}
