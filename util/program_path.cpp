/*
 * Answers path questions by cutting strings at the last slash and at dots, without touching the
 * disk.
 */
#include "util/program_path.h"

#include <QCoreApplication>

namespace
{
QString& Override()
{
    static QString path;
    return path;
}
} // namespace

QString ProgramFilePath()
{
    // An empty override counts as unset, so setting an empty path brings back Qt's answer.
    if (!Override().isEmpty()) return Override();
    return QCoreApplication::applicationFilePath();
}

void SetProgramFilePath(const QString& path)
{
    Override() = path;
}

QString ProgramServiceName()
{
    return ProgramFilePath().section(u'/', -1).section(u'.', 0, 0);
}

namespace
{
// Where the file name's extension starts, or the path's length when it has none.
qsizetype DebutExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot in a folder name doesn't count: "/a.b/c" has its dot at 2, its last slash at 4, and
    // yields 6.
    return dot > path.lastIndexOf(u'/') ? dot : path.size();
}
} // namespace

QString FileExtension(const QString& path)
{
    return path.mid(DebutExtension(path));
}

QString ChangeExtension(const QString& path, const QString& ext)
{
    return path.left(DebutExtension(path)) + ext;
}
