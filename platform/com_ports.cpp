/*
 * Maps port numbers to device paths and back. A table object either holds its own map, which then
 * decides alone, or falls through to the settings file and the built-in device ranges on every
 * call. One optional table for the whole process sits behind the free functions; while it is
 * unset, a default table answers for them.
 */
#include "platform/com_ports.h"

#include "platform/ini_file.h"
#include "platform/own_files.h"

namespace
{

// A local static is built at first use, so a caller running during static initialisation finds it
// ready.
std::optional<TComPortTable>& Process()
{
    static std::optional<TComPortTable> table;
    return table;
}

QString DefaultPath(int n)
{
    if (n >= 1 && n <= 4) return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    if (n >= 5 && n <= 20) return QStringLiteral("/dev/ttyUSB%1").arg(n - 5);
    if (n >= 21 && n <= 36) return QStringLiteral("/dev/ttyACM%1").arg(n - 21);
    return {};
}

std::optional<TIniFile> Settings()
{
    try {
        return TIniFile(SettingsFilePath());
    } catch (const EIniFileException&) {
        return {}; // an unreadable settings file leaves the usual devices
    }
}

// Blanks around the entry are trimmed, so one holding only spaces counts as unset: COM7 then gives
// 7 - 5 = 2, /dev/ttyUSB2.
QString SettingsPath(int n, const std::optional<TIniFile>& settings)
{
    const QString configured =
        settings ? settings->ReadString(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(n), {})
                       .trimmed()
                 : QString();
    return configured.isEmpty() ? DefaultPath(n) : configured;
}

QString TablePath(const std::map<int, QString>& table, int n)
{
    const auto it = table.find(n);
    return it == table.end() ? QString() : it->second;
}

} // namespace

TComPortTable TComPortTable::ByPath(int n, const QString& path)
{
    TComPortTable t({{n, path}});
    t.byPath_ = n;
    return t;
}

QString TComPortTable::DevicePath(int n) const
{
    return table_ ? TablePath(*table_, n) : SettingsPath(n, Settings());
}

int TComPortTable::NumberOfDevice(const QString& path, int last) const
{
    // Read once before the loop; calling DevicePath for each number would parse the file up to
    // last times.
    const std::optional<TIniFile> settings = table_ ? std::nullopt : Settings();
    for (int n = 1; n <= last; ++n)
        if ((table_ ? TablePath(*table_, n) : SettingsPath(n, settings)) == path) return n;
    return 0;
}

QString TComPortTable::Name(int n) const
{
    if (byPath_ == n) return DevicePath(n);
    return QStringLiteral("COM%1").arg(n);
}

QString TComPortTable::Label(int n) const
{
    const QString nom = Name(n);
    const QString chemin = DevicePath(n);
    return chemin.isEmpty() || chemin == nom ? nom : QStringLiteral("%1 (%2)").arg(nom, chemin);
}

const TComPortTable& ProcessComPorts()
{
    // With a process table set, the reference points into it, so it must not be kept across
    // ClearComPortTable.
    static const TComPortTable usual;
    return Process() ? *Process() : usual;
}

void SetComPortTable(const std::map<int, QString>& table)
{
    Process() = TComPortTable(table);
}

void ClearComPortTable()
{
    Process().reset();
}

QString ComDevicePath(int n)
{
    return ProcessComPorts().DevicePath(n);
}

int ComNumberOfDevice(const QString& path, int last)
{
    return ProcessComPorts().NumberOfDevice(path, last);
}
