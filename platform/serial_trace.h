#pragma once

#include <QByteArrayView>
#include <QString>

#include "platform/recording.h"

struct TSerialTraceEntry {
    bool sent;
    char byte;
};

// The trace of a serial port: the last bytes sent and received, each with
// its direction, dumped as a hex and text listing.
class TSerialTrace : public TRecording<TSerialTraceEntry>
{
public:
    void Add(bool sent, QByteArrayView bytes);

    // Writes the listing to fileName; false when the file cannot be written.
    bool Dump(const QString& fileName) const;

private:
    QByteArray Listing() const;
};
