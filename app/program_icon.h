#pragma once

#include <QIcon>

// The desktop's name for the program: its desktop entry, its icon in the
// icon theme and its AppStream metadata are all installed under this name.
inline constexpr char kIdentifiantBureau[] = "org.example.kovalt";

// The program's icon (data/org.example.kovalt.svg, built into the program so
// a copy run from anywhere has it): every window's icon and the About box's.
QIcon IconeProgramme();
