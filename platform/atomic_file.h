#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path by bytes all at once: written beside it under a
// temporary name, then renamed over it, so a failure at any point (folder
// not writable, disk full) leaves the old file whole. False on failure, with
// the reason in *error when given, in the user's language.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
