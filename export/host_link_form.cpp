#include "export/host_link_form.h"

// Qt::Window keeps the form out of its parent's client area.
TFormDDE::TFormDDE(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Acquisition"));
}
