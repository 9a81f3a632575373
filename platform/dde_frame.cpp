#include "platform/dde_frame.h"

#include <utility>

namespace
{

constexpr QByteArrayView kPrefix("EXECUTE ");
constexpr qsizetype kMaxDigits = 7; // 1 MiB has seven
constexpr qsizetype kMaxHeader = 8 + kMaxDigits + 1;

// The body length of a header line without its LF; -1 when it is malformed.
qsizetype Length(QByteArrayView line)
{
    if (!line.startsWith(kPrefix)) return -1;
    const QByteArrayView digits = line.sliced(kPrefix.size());
    if (digits.isEmpty() || digits.size() > kMaxDigits) return -1;
    qsizetype n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

namespace ddeframe
{

QByteArray Encode(QByteArrayView text)
{
    return "EXECUTE " + QByteArray::number(text.size()) + '\n' + text.toByteArray();
}

} // namespace ddeframe

bool TDdeFrameReader::ReadHeader()
{
    const qsizetype lf = pending_.indexOf('\n');
    if (lf < 0) {
        // Without this bound a peer that never sends LF would grow the
        // buffer without end.
        bad_ = pending_.size() >= kMaxHeader;
        return false;
    }
    length_ = Length(QByteArrayView(pending_).first(lf));
    bad_ = length_ < 0 || length_ > ddeframe::kMaxText;
    pending_.remove(0, lf + 1);
    return !bad_;
}

bool TDdeFrameReader::Feed(QByteArrayView bytes)
{
    if (bad_) return false;
    pending_.append(bytes);
    for (;;) {
        if (length_ < 0 && !ReadHeader()) return !bad_;
        if (pending_.size() < length_) return true;
        texts_.append(pending_.first(length_));
        pending_.remove(0, length_);
        length_ = -1;
    }
}

QList<QByteArray> TDdeFrameReader::TakeTexts()
{
    return std::exchange(texts_, {});
}
