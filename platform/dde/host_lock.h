#pragma once

#include <QString>
#include <utility>

// The host's "I am running" sign: an advisory lock (flock) on <name>.lock
// in the user's runtime folder. The host holds it exclusively for as long as
// it runs and the kernel drops it when the host dies, so a crash never
// leaves the sign behind.

// True when some process holds the lock now. The probe takes a shared lock
// for an instant and gives it back at once.
bool HostLockHeld(const QString& name);

// The host's side: holds the lock from a successful Acquire until it dies.
class THostLock
{
public:
    explicit THostLock(QString name) : name_(std::move(name)) {}
    ~THostLock();
    THostLock(const THostLock&) = delete;
    THostLock& operator=(const THostLock&) = delete;

    // False when another process holds it for longer than patienceMs: a
    // client's probe holds it for microseconds, so a short patience tells
    // a probe from a second host.
    bool Acquire(int patienceMs);

private:
    QString name_;
    int fd_ = -1;
};
