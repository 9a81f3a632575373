#include "platform/com_ports.h"

#include <optional>

#include "platform/ini_file.h"
#include "platform/own_files.h"

namespace
{

std::optional<std::map<int, QString>>& Table()
{
    static std::optional<std::map<int, QString>> table;
    return table;
}

// The port named by its path, if one is.
std::optional<int>& ParChemin()
{
    static std::optional<int> n;
    return n;
}

QString DefaultPath(int n)
{
    if (n >= 1 && n <= 4) return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    if (n >= 5 && n <= 20) return QStringLiteral("/dev/ttyUSB%1").arg(n - 5);
    if (n >= 21 && n <= 36) return QStringLiteral("/dev/ttyACM%1").arg(n - 21);
    return {};
}

// The settings file, unless a test table decides the ports.
std::optional<TIniFile> Settings()
{
    if (Table()) return {};
    try {
        return TIniFile(SettingsFilePath());
    } catch (const EIniFileException&) {
        return {}; // an unreadable settings file leaves the usual devices
    }
}

QString DevicePath(int n, const std::optional<TIniFile>& settings)
{
    if (const auto& table = Table()) {
        const auto it = table->find(n);
        return it == table->end() ? QString() : it->second;
    }
    const QString configured =
        settings ? settings->ReadString(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(n), {})
                       .trimmed()
                 : QString();
    return configured.isEmpty() ? DefaultPath(n) : configured;
}

} // namespace

QString ComDevicePath(int n)
{
    return DevicePath(n, Settings());
}

int ComNumberOfDevice(const QString& path, int last)
{
    const auto settings = Settings();
    for (int n = 1; n <= last; ++n)
        if (DevicePath(n, settings) == path) return n;
    return 0;
}

QString ComPortName(int n)
{
    if (ParChemin() == n) return ComDevicePath(n);
    return QStringLiteral("COM%1").arg(n);
}

QString ComPortLabel(int n)
{
    const QString nom = ComPortName(n);
    const QString chemin = ComDevicePath(n);
    return chemin.isEmpty() || chemin == nom ? nom : QStringLiteral("%1 (%2)").arg(nom, chemin);
}

void SetComPortTable(const std::map<int, QString>& table)
{
    Table() = table;
    ParChemin().reset();
}

void SetPortByPath(int n, const QString& path)
{
    Table() = {{n, path}};
    ParChemin() = n;
}

void ClearComPortTable()
{
    Table().reset();
    ParChemin().reset();
}
