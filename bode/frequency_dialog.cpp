/*
 * The constructor hands the parent to QDialog and sets the title.
 */
#include "bode/frequency_dialog.h"

TVoieXDlg::TVoieXDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Mesure de fréquence"));
}
