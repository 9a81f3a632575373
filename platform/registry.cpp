/*
 * Keeps string values in an INI file through QSettings. OpenKey turns a key into a '/' path held
 * in current_, and ValuePath puts it before each name that is tested, read or written. A value
 * call therefore depends on the last OpenKey or CloseKey. The file is chosen at construction, so a
 * later SetSettingsFolder does not move an existing object.
 */
#include "platform/registry.h"

#include <QSettings>
#include <cerrno>

#include "platform/own_files.h"
#include "platform/system_error.h"

QString RegistryFilePath()
{
    return UserConfigFolder() + QStringLiteral("/registry.conf");
}

namespace
{

QString GroupPath(const QString& key)
{
    // Skipping empty parts makes leading, doubled and trailing backslashes harmless; a key made
    // only of them is the root.
    QStringList parts = key.split(u'\\', Qt::SkipEmptyParts);
    return parts.join(u'/');
}

} // namespace

TRegistry::TRegistry()
    : store_(std::make_unique<QSettings>(RegistryFilePath(), QSettings::IniFormat))
{
}

TRegistry::~TRegistry() = default;

bool TRegistry::KeyExists(const QString& key) const
{
    const QString group = GroupPath(key);
    if (group.isEmpty()) return true;
    store_->beginGroup(group);
    // A key that holds only subkeys exists too. The group must be closed before returning, or
    // later paths would be taken relative to it.
    const bool exists = !store_->childKeys().isEmpty() || !store_->childGroups().isEmpty();
    store_->endGroup();
    return exists;
}

bool TRegistry::OpenKey(const QString& key, bool canCreate)
{
    // A refused open leaves the previous key current.
    if (!canCreate && !KeyExists(key)) return false;
    current_ = GroupPath(key);
    return true;
}

void TRegistry::CloseKey()
{
    current_.clear();
}

QString TRegistry::ValuePath(const QString& name) const
{
    return current_.isEmpty() ? name : current_ + u'/' + name;
}

bool TRegistry::ValueExists(const QString& name) const
{
    return store_->contains(ValuePath(name));
}

QString TRegistry::ReadString(const QString& name) const
{
    return store_->value(ValuePath(name)).toString();
}

void TRegistry::WriteString(const QString& name, const QString& value)
{
    store_->setValue(ValuePath(name), value);
    // Cleared so that an error left by an earlier call is not reported as the cause of this one.
    errno = 0;
    store_->sync();
    // QSettings keeps no reason of its own, but the call that failed left it.
    const int why = errno ? errno : EACCES;
    if (store_->status() != QSettings::NoError)
        throw ERegistryException(QStringLiteral("Écriture impossible du registre %1 : %2")
                                     .arg(store_->fileName(), SystemMessage(why))
                                     .toStdString());
}
