#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the 8-bit text of the instrument, the host and the files.
// Characters it cannot hold become '?'; the five bytes it leaves undefined
// read as the C1 controls of the same value, as Windows does.
QByteArray ToCp1252(QStringView text);
QString FromCp1252(QByteArrayView bytes);
