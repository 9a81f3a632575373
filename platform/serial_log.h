#pragma once

#include <QString>

#include "platform/ring.h"

// The log of a serial port: the last 256000 events (open, close, flow
// settings, data counts, errors) with their time, dumped one per line.
// Records only between Start and Stop; Stop forgets what was recorded.
class TSerialLog
{
public:
    static constexpr std::size_t kSize = 256000;

    bool Recording() const { return recording_; }
    void Start();
    void Stop();
    void Add(const QString& event);

    // Writes the events to fileName; false when the file cannot be written.
    bool Dump(const QString& fileName) const;

private:
    struct TEntry {
        qint64 msecsSinceEpoch;
        QString text;
    };

    bool recording_ = false;
    TRing<TEntry> entries_{kSize};
};
