#pragma once

#include <QtGlobal>

// A colour as 0xRRGGBB. QColor takes it as it is, QColor(c), so the windows
// draw with it while the core that holds it needs no Qt Gui.
using TCouleur = quint32;
