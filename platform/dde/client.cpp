/*
 * Carries command text to another program over a local socket and, on request, waits for its
 * answer. SetLink names the conversation, OpenLink connects, starting the server program if need
 * be, and ExecuteMacro then frames and sends each text. The waits run the event loop under a
 * deadline, so the socket's state is tested again after each turn.
 */
#include "platform/dde/client.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <poll.h>

#include "platform/dde/folder.h"
#include "platform/dde/frame.h"
#include "platform/message_loop.h"
#include "platform/shell_open.h"

namespace
{

constexpr int kConnectWaitMs = 1000;
constexpr int kWriteWaitMs = 5000;

} // namespace

TClientDDE::TClientDDE() = default;
// Defined here because destroying the unique_ptr needs the complete QLocalSocket, which the header
// only declares.
TClientDDE::~TClientDDE() = default;

void TClientDDE::SetLink(const QString& service, const QString& topic)
{
    CloseLink();
    service_ = service;
    topic_ = topic;
}

bool TClientDDE::Connected() const
{
    return socket_ && socket_->state() == QLocalSocket::ConnectedState;
}

bool TClientDDE::Connect()
{
    CloseLink();
    const QString path = ConversationPath(service_, topic_);
    if (path.isEmpty()) return false;
    socket_ = std::make_unique<QLocalSocket>();
    socket_->connectToServer(path);
    // A local connect is settled at once unless the server's backlog is
    // full; then Qt retries from the event loop.
    const QDeadlineTimer deadline(kConnectWaitMs);
    while (socket_->state() == QLocalSocket::ConnectingState && !deadline.hasExpired())
        WaitMessage(deadline);
    if (Connected()) return true;
    socket_.reset();
    return false;
}

// The second Connect is the last: a program that takes longer than the pause to listen makes this
// call fail, and a later one may succeed.
bool TClientDDE::OpenLink()
{
    if (Connect()) return true;
    if (!ShellOpen(ServiceApplication)) return false;
    Sleep(kStartPauseMs);
    return Connect();
}

// A server that refused us or died has hung up; the kernel says so at once,
// before any event is handled.
bool TClientDDE::PeerGone() const
{
    // A zero timeout makes poll a pure look at the socket. The caller must have checked
    // Connected() first, since socket_ is used unguarded.
    pollfd p{static_cast<int>(socket_->socketDescriptor()), POLLRDHUP, 0};
    return ::poll(&p, 1, 0) < 0 || (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

bool TClientDDE::WriteAll(const QByteArray& bytes)
{
    // write only queues the bytes; flush sends what the kernel takes now, and the event loop sends
    // the rest.
    if (socket_->write(bytes) != bytes.size()) return false;
    socket_->flush();
    const QDeadlineTimer deadline(kWriteWaitMs);
    while (Connected() && socket_->bytesToWrite() > 0 && !deadline.hasExpired())
        WaitMessage(deadline);
    return Connected() && socket_->bytesToWrite() == 0;
}

bool TClientDDE::WaitAck()
{
    const QDeadlineTimer deadline(kAckWaitMs);
    while (Connected() && !socket_->canReadLine() && !deadline.hasExpired()) WaitMessage(deadline);
    // Tests for a line rather than for Connected(), so an answer already received counts even if
    // the server has hung up since.
    return socket_ && socket_->canReadLine() && socket_->readLine() == ddeframe::kAck;
}

bool TClientDDE::ExecuteMacro(const QByteArray& macro, bool wait)
{
    if (!Connected() || PeerGone()) return false;
    if (!WriteAll(ddeframe::Encode(macro))) return false;
    return !wait || WaitAck();
}

void TClientDDE::CloseLink()
{
    socket_.reset();
}
