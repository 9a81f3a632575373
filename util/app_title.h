#pragma once

#include <QString>

// The name the program goes by on its message boxes. It is not made the
// application display name: the X11 platform would append that to the title
// of every window.
inline QString TitreApplication()
{
    return QStringLiteral("Acquisition avec oscilloscope Kovalt");
}
