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

QString DefaultPath(int n)
{
    if (n >= 1 && n <= 4) return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    if (n >= 5 && n <= 20) return QStringLiteral("/dev/ttyUSB%1").arg(n - 5);
    if (n >= 21 && n <= 36) return QStringLiteral("/dev/ttyACM%1").arg(n - 21);
    return {};
}

QString ConfiguredPath(int n)
{
    try {
        const TIniFile ini(SettingsFilePath());
        return ini.ReadString(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(n), QString())
            .trimmed();
    } catch (const EIniFileException&) {
        return {}; // an unreadable settings file leaves the usual devices
    }
}

} // namespace

QString ComDevicePath(int n)
{
    if (const auto& table = Table()) {
        const auto it = table->find(n);
        return it == table->end() ? QString() : it->second;
    }
    const QString configured = ConfiguredPath(n);
    return configured.isEmpty() ? DefaultPath(n) : configured;
}

void SetComPortTable(const std::map<int, QString>& table)
{
    Table() = table;
}

void ClearComPortTable()
{
    Table().reset();
}
