/*
 * Records the line byte by byte with its direction, then lays it out as hex and text. Add splits
 * blocks into single entries, so the ring may drop just the start of a block and the limits
 * between blocks are not kept. Listing gathers neighbours of one direction into runs, and Line
 * formats each run.
 */
#include "platform/serial_trace.h"

#include "platform/atomic_file.h"

namespace
{

constexpr qsizetype kBytesPerLine = 16;

QByteArray Line(bool sent, const QByteArray& bytes)
{
    QByteArray hex = bytes.toHex(' ').toUpper();
    // Sixteen bytes take 16 * 3 - 1 = 47 characters; shorter runs are padded to that width so the
    // text column lines up.
    hex = hex.leftJustified(kBytesPerLine * 3 - 1, ' ');
    QByteArray text = bytes;
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '.';
    }
    return (sent ? "Envoi  " : "Reçu   ") + hex + "  |" + text + "|\r\n";
}

} // namespace

void TSerialTrace::Add(bool sent, QByteArrayView bytes)
{
    // Record tests this too; leaving here saves walking the block.
    if (!Recording()) return;
    for (const char c : bytes) Record({sent, c});
}

// One line holds up to 16 bytes of one direction, so an exchange reads as
// question and answer.
QByteArray TSerialTrace::Listing() const
{
    const auto& entries = Entries();
    QByteArray out = "Trace de la voie série : " + QByteArray::number(entries.Size()) +
                     " octets, les plus anciens d'abord\r\n";
    QByteArray run;
    bool runSent = false;
    for (std::size_t i = 0; i < entries.Size(); ++i) {
        const TSerialTraceEntry& e = entries[i];
        // The run is written before the new byte joins it: 20 bytes sent, then 3 received, give
        // lines of 16, 4 and 3.
        if (!run.isEmpty() && (e.sent != runSent || run.size() == kBytesPerLine)) {
            out += Line(runSent, run);
            run.clear();
        }
        runSent = e.sent;
        run += e.byte;
    }
    if (!run.isEmpty()) out += Line(runSent, run);
    return out;
}

bool TSerialTrace::Dump(const QString& fileName) const
{
    return WriteFileAtomically(fileName, Listing());
}
