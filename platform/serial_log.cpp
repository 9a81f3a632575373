#include "platform/serial_log.h"

#include <QDateTime>

#include "platform/atomic_file.h"

void TSerialLog::Start()
{
    recording_ = true;
}

void TSerialLog::Stop()
{
    recording_ = false;
    entries_.Clear();
}

void TSerialLog::Add(const QString& event)
{
    if (recording_) entries_.Push({QDateTime::currentMSecsSinceEpoch(), event});
}

bool TSerialLog::Dump(const QString& fileName) const
{
    QString text;
    for (std::size_t i = 0; i < entries_.Size(); ++i) {
        const TEntry& e = entries_[i];
        text += QDateTime::fromMSecsSinceEpoch(e.msecsSinceEpoch)
                    .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) +
                QStringLiteral("  ") + e.text + QStringLiteral("\r\n");
    }
    return WriteFileAtomically(fileName, text.toUtf8());
}
