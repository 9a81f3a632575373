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

} // namespace testenv
