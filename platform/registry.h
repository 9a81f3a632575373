#pragma once

#include <QString>
#include <memory>
#include <stdexcept>

class QSettings;

// The registry store could not be written.
class ERegistryException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The file that holds the registry: UserConfigFolder()/registry.conf
// (platform/own_files.h).
QString RegistryFilePath();

// The registry of the current user: string values under backslash-separated
// keys ("Software\\Kovalt\\COM"), kept in RegistryFilePath(). Names are
// matched as written. A key comes into being with its first value: OpenKey(key, true)
// opens a key that does not exist yet, and it exists once written to. With
// no key open, values are those of the root. Each write reaches the disk
// before WriteString returns.
class TRegistry
{
public:
    TRegistry();
    ~TRegistry();

    // Makes key the current key; false when it is absent and !canCreate.
    bool OpenKey(const QString& key, bool canCreate);
    bool KeyExists(const QString& key) const;
    void CloseKey();

    // Values of the current key.
    bool ValueExists(const QString& name) const;
    QString ReadString(const QString& name) const; // "" when absent
    void WriteString(const QString& name, const QString& value);

private:
    QString ValuePath(const QString& name) const;

    std::unique_ptr<QSettings> store_;
    QString current_; // "Software/Kovalt/COM", empty for the root
};
