#include "util/program_path.h"

#include <QCoreApplication>

namespace {
QString& Override()
{
    static QString path;
    return path;
}
} // namespace

QString ProgramFilePath()
{
    if (!Override().isEmpty()) return Override();
    return QCoreApplication::applicationFilePath();
}

void SetProgramFilePath(const QString& path) { Override() = path; }

QString ChangeExtension(const QString& path, const QString& ext)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot > slash) return path.left(dot) + ext;
    return path + ext;
}

QString SettingsFilePath() { return ChangeExtension(ProgramFilePath(), QStringLiteral(".ini")); }
