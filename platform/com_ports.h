#pragma once

#include <QString>
#include <map>

// The device behind port number n ("COM" n): the entry "COM<n>" of the
// section "Ports" of the settings file when it is there and not blank, else
// COM1-4 = /dev/ttyS0-3, COM5-20 = /dev/ttyUSB0-15, COM21-36 =
// /dev/ttyACM0-15; empty for any other number. Read at each call, so an
// edited settings file counts at once.
QString ComDevicePath(int n);
// The first of the ports 1 to last whose device is path, 0 when none: one
// read of the settings file for the whole search.
int ComNumberOfDevice(const QString& path, int last);

// The name of port n in messages: "COM" n, or the path of a port given by
// its path. ComPortLabel adds the device to a name that does not show it:
// "COM7 (/dev/ttyUSB2)", "/dev/pts/3", "COM99" when no device is behind it.
QString ComPortName(int n);
QString ComPortLabel(int n);

// While a table is set, exactly its ports exist, at its paths: tests and the
// demo point the program at a pseudo-terminal this way.
void SetComPortTable(const std::map<int, QString>& table);
// The one port n, at path, named by its path: a device given by its path
// (kovalt-acq --port PATH) has no number the user knows it by.
void SetPortByPath(int n, const QString& path);
void ClearComPortTable();
