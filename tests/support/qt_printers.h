#pragma once

// Failure messages show Qt texts as text, not as arrays of 16-bit units.
// Every test file gets this through the build (-include), so GoogleTest
// finds it wherever it prints a QString or a QByteArray.

#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '"'
        << QString::fromLatin1(b.toPercentEncoding(" !#$&'()*+,/:;=?@[]{}<>|^~`\"")).toStdString()
        << '"';
}
