/*
 * Stamps events with the time they arrive, keeps them while recording is on, and writes them out
 * oldest first.
 */
#include "platform/serial_log.h"

#include <QDateTime>

#include "platform/atomic_file.h"

void TSerialLog::Add(const QString& event)
{
    Record({QDateTime::currentMSecsSinceEpoch(), event});
}

bool TSerialLog::Dump(const QString& fileName) const
{
    QString text;
    const auto& entries = Entries();
    for (std::size_t i = 0; i < entries.Size(); ++i) {
        const TSerialLogEntry& e = entries[i];
        // The time is turned into text only here, and shown in local time.
        text += QDateTime::fromMSecsSinceEpoch(e.msecsSinceEpoch)
                    .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) +
                QStringLiteral("  ") + e.text + QStringLiteral("\r\n");
    }
    return WriteFileAtomically(fileName, text.toUtf8());
}
