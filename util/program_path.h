#pragma once

#include <QString>

// The program file's full path, as exports name it. Tests set it so that the
// program's own files (platform/own_files.h) live in a folder of their own.
QString ProgramFilePath();
void SetProgramFilePath(const QString& path);

// The program file's name up to its first ".": the name of the program's
// command service ("kovalt").
QString ProgramServiceName();

// The extension of the path's file name, from its last "." on (".rw3"),
// empty when the file name has none.
QString FileExtension(const QString& path);

// The path with the extension of its file name replaced by ext (".ini",
// ".KV"), or ext appended when the file name has none.
QString ChangeExtension(const QString& path, const QString& ext);
