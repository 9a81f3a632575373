#include "platform/dde/frame.h"

#include <algorithm>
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
    // Room for the whole body at once: grown piece by piece, a 1 MiB body
    // would take up to twice that.
    if (!bad_) body_.reserve(length_);
    return !bad_;
}

bool TDdeFrameReader::Feed(QByteArrayView bytes)
{
    if (bad_) return false;
    pending_.append(bytes);
    for (;;) {
        if (length_ < 0 && !ReadHeader()) return !bad_;
        const qsizetype part = std::min(length_ - body_.size(), pending_.size());
        body_.append(QByteArrayView(pending_).first(part));
        pending_.remove(0, part);
        if (body_.size() < length_) return true;
        texts_.append(std::exchange(body_, {}));
        length_ = -1;
    }
}

QList<QByteArray> TDdeFrameReader::TakeTexts()
{
    return std::exchange(texts_, {});
}
