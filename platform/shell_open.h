#pragma once

#include <QString>

// Starts the program at path, detached, with no arguments and no shell in
// between, so nothing in the path is ever read as a command. False when
// there is no such program or it cannot be started.
bool ShellOpen(const QString& path);
