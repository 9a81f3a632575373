#pragma once

#include <QApplication>
#include <memory>

// The windows' application, made only when it has a display to show them
// on. Without one (neither DISPLAY nor WAYLAND_DISPLAY, or one that does not
// answer) it says so on standard error, in French, and gives nothing, where
// the toolkit would abort. What the toolkit reports while it starts is held
// until it has started, so a failed start leaves only the French message.
std::unique_ptr<QApplication> OuvreAffichage(int& argc, char** argv);
