/*
 * Starts a separate program, refusing an empty path beforehand.
 */
#include "platform/shell_open.h"

#include <QProcess>

bool ShellOpen(const QString& path)
{
    return !path.isEmpty() && QProcess::startDetached(path, {});
}
