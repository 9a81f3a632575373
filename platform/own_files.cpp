/*
 * Works out where the program's files live, asking in turn whether a settings folder was set,
 * whether shipped defaults sit beside the program, and whether the program's folder can be
 * written. OwnFilesFolder makes that choice; the file paths and SeedOwnFiles follow it. The only
 * state kept is the folder given to SetSettingsFolder, so it has to be set before the first path
 * is used, or earlier and later callers would get different folders.
 */
#include "platform/own_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <fcntl.h>
#include <unistd.h>

#include "util/program_path.h"

namespace
{

// Being local, the string is built on first use, whatever the order of static initialisation.
QString& SettingsOverride()
{
    static QString folder;
    return folder;
}

QString ProgramFolder()
{
    return QFileInfo(ProgramFilePath()).absolutePath();
}

// The effective ids decide, as they do for every file the program opens.
bool UserCanWrite(const QString& folder)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK, AT_EACCESS) == 0;
}

} // namespace

QString UserConfigFolder()
{
    if (!SettingsOverride().isEmpty()) return SettingsOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Kovalt");
}

void SetSettingsFolder(const QString& folder)
{
    // Made absolute now, so a later change of working directory does not move the files.
    SettingsOverride() = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

QString ShippedDefaultsFolder()
{
    const QString folder =
        QDir::cleanPath(ProgramFolder() + u'/' + QStringLiteral(KOVALT_SHARE_FROM_BIN));
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString OwnFilesFolder()
{
    const QString next = ProgramFolder();
    if (SettingsOverride().isEmpty() && ShippedDefaultsFolder().isEmpty() && UserCanWrite(next))
        return next;
    return UserConfigFolder();
}

QString OwnFilePath(const QString& extension)
{
    return OwnFilesFolder() + u'/' +
           ChangeExtension(QFileInfo(ProgramFilePath()).fileName(), extension);
}

QString SettingsFilePath()
{
    return OwnFilePath(QStringLiteral(".ini"));
}

void SeedOwnFiles()
{
    const QString target = OwnFilesFolder();
    // Files kept beside the program need no seeding. mkpath also succeeds when the folder is
    // already there.
    if (target == ProgramFolder() || !QDir().mkpath(target)) return;
    const QString source = ShippedDefaultsFolder();
    if (source.isEmpty()) return;
    for (const QFileInfo& shipped : QDir(source).entryInfoList(QDir::Files)) {
        const QString copy = target + u'/' + shipped.fileName();
        // A copy that fails is skipped and the others still go ahead; the next start tries it
        // again, since the file is still lacking.
        if (QFileInfo::exists(copy) || !QFile::copy(shipped.filePath(), copy)) continue;
        // The package's copy may be read-only; the user's is the user's to change.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                        QFile::ReadOther);
    }
}
