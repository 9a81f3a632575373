#pragma once

#include <QSize>
#include <QStyle>

class QHBoxLayout;
class QToolButton;
class QWidget;

// The windows' tool bars: a row of buttons with an image above the caption,
// in a plain widget with a horizontal layout (a button inside a QToolBar
// cannot be hidden on its own, which the windows need). The button takes
// the hint ("short|long") and its fixed size; the image is one of the
// style's standard ones.
// Gives the bar its row, tight around the buttons, for the window to fill.
QHBoxLayout* RangeeOutil(QWidget* barre);
QToolButton* BoutonOutil(QWidget* barre, const QString& titre, const QString& hint,
                         QStyle::StandardPixmap image, QSize taille);
void SeparateurOutil(QWidget* barre);
