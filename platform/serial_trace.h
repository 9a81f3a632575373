#pragma once

#include <QByteArrayView>
#include <QString>

#include "platform/ring.h"

// The trace of a serial port: the last 256000 bytes sent and received, each
// with its direction, dumped as a hex and text listing. Records only between
// Start and Stop; Stop forgets what was recorded.
class TSerialTrace
{
public:
    static constexpr std::size_t kSize = 256000;

    bool Recording() const { return recording_; }
    void Start();
    void Stop();
    void Add(bool sent, QByteArrayView bytes);

    // Writes the listing to fileName; false when the file cannot be written.
    bool Dump(const QString& fileName) const;

private:
    struct TEntry {
        bool sent;
        char byte;
    };
    QByteArray Listing() const;

    bool recording_ = false;
    TRing<TEntry> entries_{kSize};
};
