#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// One execute transaction on a conversation socket: the ASCII line
// "EXECUTE <n>" and LF, then n bytes of Windows-1252 text. The server
// answers "ACK" and LF once its handler has returned.
namespace ddeframe
{

inline constexpr qsizetype kMaxText = 1 << 20; // a longer transaction is refused
inline constexpr char kAck[] = "ACK\n";

QByteArray Encode(QByteArrayView text);

} // namespace ddeframe

// Cuts a byte stream into transactions, whatever the pieces it arrives in.
// A header that is not "EXECUTE " and one to seven digits ended by LF, or a
// length over ddeframe::kMaxText, makes the stream bad for good: the server
// then drops the peer, since nothing after it can be trusted to be framed.
class TDdeFrameReader
{
public:
    // Takes the bytes that arrived; false once the stream is bad.
    bool Feed(QByteArrayView bytes);
    // Moves the complete transactions read so far to the caller.
    QList<QByteArray> TakeTexts();
    // A transaction has begun and is not complete yet.
    bool InFrame() const { return length_ >= 0 || !pending_.isEmpty(); }

private:
    bool ReadHeader();

    QByteArray pending_;    // read, not yet part of a body
    QByteArray body_;       // of the transaction being read
    qsizetype length_ = -1; // body length once the header is read
    QList<QByteArray> texts_;
    bool bad_ = false;
};
