/*
 * Chooses the folder for sockets and lock files and proves it private before handing out a path.
 * $XDG_RUNTIME_DIR is tried first, then a folder under /tmp named after the effective user id. An
 * empty string means refusal all the way up, so callers test for it before appending a name.
 */
#include "platform/dde/folder.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system_error.h"

namespace
{

QString Fallback()
{
    return QStringLiteral("/tmp/kovalt-dde-%1").arg(::geteuid());
}

// Makes the folder when it is missing, then takes it only if it is ours
// alone: a folder someone else made first under a predictable /tmp name must
// not become our meeting point.
QString EnsurePrivate(const QString& path, QString* error)
{
    const QByteArray native = QFile::encodeName(path);
    // An existing folder is no error here, since the check below judges new and old alike; mode
    // 0700 leaves no moment when others could enter a new one.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        if (error)
            *error = QStringLiteral("Dossier %1 impossible à créer : %2")
                         .arg(path, SystemMessage(errno));
        return {};
    }
    if (!IsPrivateFolder(path, ::geteuid())) {
        if (error)
            *error = QStringLiteral("Dossier %1 refusé : il n'appartient pas à l'utilisateur ou "
                                    "d'autres y ont accès")
                         .arg(path);
        return {};
    }
    return path;
}

QString PrivateXdgRuntime()
{
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (xdg.startsWith(u'/') && IsPrivateFolder(xdg, ::geteuid())) return xdg;
    return {};
}

} // namespace

bool IsPrivateFolder(const QString& path, uid_t uid)
{
    struct stat st {
    };
    // lstat looks at a link itself, so a link to a private folder is refused. Mode 0750 fails too:
    // 0750 & 077 is 050, not zero.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & 077) == 0;
}

QString RuntimeFolder(QString* error)
{
    const QString xdg = PrivateXdgRuntime();
    return xdg.isEmpty() ? EnsurePrivate(Fallback(), error) : xdg;
}

QString ConversationFolder(QString* error)
{
    const QString xdg = PrivateXdgRuntime();
    // The subfolder is checked in its own right, even inside a private parent.
    return EnsurePrivate(xdg.isEmpty() ? Fallback() : xdg + QStringLiteral("/kovalt-dde"), error);
}

QString ConversationPath(const QString& service, const QString& topic, QString* error)
{
    const QString folder = ConversationFolder(error);
    if (folder.isEmpty()) return {};
    return folder + u'/' + service.toLower() + u'.' + topic;
}
