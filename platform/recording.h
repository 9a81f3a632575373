#pragma once

#include <cstddef>
#include <utility>

#include "platform/ring.h"

// What a serial port's trace and log share: the newest kSize entries, kept
// only between Start and Stop; Stop forgets them.
template <typename TEntry> class TRecording
{
public:
    static constexpr std::size_t kSize = 256000;

    bool Recording() const { return recording_; }
    void Start() { recording_ = true; }
    void Stop()
    {
        recording_ = false;
        entries_.Clear();
    }

protected:
    void Record(TEntry entry)
    {
        if (recording_) entries_.Push(std::move(entry));
    }
    const TRing<TEntry>& Entries() const { return entries_; }

private:
    bool recording_ = false;
    TRing<TEntry> entries_{kSize};
};
