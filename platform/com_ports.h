#pragma once

#include <QString>
#include <map>
#include <optional>

// Which device stands behind each port number ("COM" n), and the name a
// message gives the port.
//
// By default the entry "COM<n>" of the section "Ports" of the settings file
// when it is there and not blank, else COM1-4 = /dev/ttyS0-3, COM5-20 =
// /dev/ttyUSB0-15, COM21-36 = /dev/ttyACM0-15, nothing for any other
// number; the settings are read at each call, so an edited settings file
// counts at once. A table given instead holds exactly its ports, at its
// paths: the simulated instrument's pty, a port given by its path, a test's
// pseudo-terminal. The serial component carries the table of its run.
class TComPortTable
{
public:
    TComPortTable() = default;
    explicit TComPortTable(std::map<int, QString> table) : table_(std::move(table)) {}
    // The one port n, at path, named by its path: a device given by its path
    // (kovalt-acq --port PATH) has no number the user knows it by.
    static TComPortTable ByPath(int n, const QString& path);

    // The device of port n; empty when there is none.
    QString DevicePath(int n) const;
    // The first of the ports 1 to last whose device is path, 0 when none: one
    // read of the settings file for the whole search.
    int NumberOfDevice(const QString& path, int last) const;
    // The name of port n in messages: "COM" n, or the path of a port given by
    // its path. Label adds the device to a name that does not show it:
    // "COM7 (/dev/ttyUSB2)", "/dev/pts/3", "COM99" when no device is behind it.
    QString Name(int n) const;
    QString Label(int n) const;

private:
    std::optional<std::map<int, QString>> table_;
    std::optional<int> byPath_;
};

// The table of the process: the default one, unless a test that starts the
// whole program set one for every serial component that has none of its own.
const TComPortTable& ProcessComPorts();
void SetComPortTable(const std::map<int, QString>& table);
void ClearComPortTable();

// The same questions to the process's table.
QString ComDevicePath(int n);
int ComNumberOfDevice(const QString& path, int last);
