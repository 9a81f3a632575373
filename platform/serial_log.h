#pragma once

#include <QString>

#include "platform/recording.h"

struct TSerialLogEntry {
    qint64 msecsSinceEpoch;
    QString text;
};

// The log of a serial port: the last events (open, close, flow settings,
// data counts, errors) with their time, dumped one per line.
class TSerialLog : public TRecording<TSerialLogEntry>
{
public:
    void Add(const QString& event);

    // Writes the events to fileName; false when the file cannot be written.
    bool Dump(const QString& fileName) const;
};
