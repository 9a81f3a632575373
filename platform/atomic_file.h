#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <span>

// Saves bytes under path, the way every save of the program does it.
//
// A regular file (or a name still free) is replaced all at once: the bytes
// go to an unnamed file in the same folder, which gets a name only once it
// is whole and is then renamed over the old one, so a failure at any point
// (folder not writable, disk full, the process killed) leaves the old file
// whole and no temporary file behind. Where the file system has no unnamed
// files, a named one stands in, and a save finds and removes those that a
// killed save of the same file left. A symbolic link is kept and the file
// it leads to replaced, with that file's mode.
//
// Anything else that exists (a device, a named pipe, a socket, a link to
// one) is written in place and never replaced, and so is a name the kernel
// gives an open file (/dev/stdout, /proc/self/fd/N), which takes the bytes
// after what it already holds, as standard output would.
//
// False on failure, with the system's reason in *error when given, in the
// user's language.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The same for bytes in pieces, written one after the other as one file:
// a big file mostly copied from what was read needs no copy of its own.
using TMorceaux = std::span<const QByteArrayView>;
bool WriteFileAtomically(const QString& path, TMorceaux morceaux, QString* error = nullptr);
