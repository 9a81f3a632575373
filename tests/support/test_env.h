#pragma once

#include <QString>

// A private world for one test process: HOME, XDG folders and the program
// file live in a temporary folder removed at exit.
namespace testenv
{

// The temporary folder that stands for the user's home.
QString Home();

// A fresh, empty folder under Home() for one test.
QString FreshDir(const QString& name);

// Writes bytes to a file, creating folders; returns the path.
QString WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

// A copy of the program file programme in a fresh folder of its own, with a
// copy of the settings file reglages beside it, where a program run from
// such a folder reads and writes them: the copy's path.
QString PrivateProgram(const QString& programme, const QString& reglages);

} // namespace testenv
