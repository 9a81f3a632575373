#include "platform/dde/server.h"

#include <QLocalSocket>
#include <algorithm>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

#include "platform/dde/folder.h"
#include "platform/dde/server_peer.h"
#include "util/cp1252.h"

namespace
{

// The text of a transaction: a client may end it with a zero, as it would
// for a C string; nothing after the zero counts.
QStringList LinesOf(const QByteArray& text)
{
    const qsizetype zero = text.indexOf('\0');
    return SplitLines(
        FromCp1252(zero < 0 ? QByteArrayView(text) : QByteArrayView(text).first(zero)));
}

} // namespace

bool PeerIsSameUser(qintptr socketDescriptor)
{
    ucred cred{};
    socklen_t size = sizeof cred;
    return ::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred,
                        &size) == 0 &&
           cred.uid == ::geteuid();
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines.append(text.sliced(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.append(text.sliced(start));
    return lines;
}

TServeurDDE::TServeurDDE(QObject* parent) : QObject(parent)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &TServeurDDE::Accept);
}

TServeurDDE::~TServeurDDE() = default;

bool TServeurDDE::Open(const QString& service, const QString& topic, QString* error)
{
    Close();
    const QString path = ConversationPath(service, topic, error);
    if (path.isEmpty()) return false;
    // A socket that answers belongs to a running server, which keeps it:
    // listening would put a new socket in its place without a word.
    QLocalSocket probe;
    probe.connectToServer(path);
    const bool live = probe.state() == QLocalSocket::ConnectedState;
    probe.abort();
    if (!live) {
        // One left by a server that died answers no one: take its place.
        QLocalServer::removeServer(path);
        if (server_.listen(path)) return true;
    }
    if (error)
        *error = QStringLiteral("Service %1 indisponible : %2")
                     .arg(path, live ? QStringLiteral("un autre programme le sert déjà")
                                     : server_.errorString());
    return false;
}

void TServeurDDE::Close()
{
    server_.close();
}

// Every newcomer waits for a place, in the order they came, rather than
// being turned away: silent peers lose theirs within IdleLimit.
void TServeurDDE::Accept()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        if (peers_.size() + waiting_.size() >= kMaxPeers + kMaxWaiting ||
            !PeerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        waiting_.push_back(new TPeer(socket, *this));
    }
    Admit();
}

void TServeurDDE::Admit()
{
    while (peers_.size() < kMaxPeers && !waiting_.empty()) {
        TPeer* peer = waiting_.front();
        waiting_.pop_front();
        peers_.append(peer);
        peer->Serve();
    }
}

// Each peer waits its turn once, however many transactions it has read: a
// peer that pipelines thousands of them takes one at a time, like the others.
void TServeurDDE::Enqueue(TPeer* peer)
{
    if (std::find(queue_.begin(), queue_.end(), peer) == queue_.end()) queue_.push_back(peer);
    PostDispatch();
}

// The handlers run from the event loop, never inside a socket's signal: Qt
// holds back a socket's readyRead while a slot of it runs, so a peer whose
// transaction opened a box would not be read until the box closed, and would
// lose its place to those that came after it.
void TServeurDDE::PostDispatch()
{
    if (posted_ || dispatching_) return;
    posted_ = true;
    QMetaObject::invokeMethod(this, &TServeurDDE::Dispatch, Qt::QueuedConnection);
}

void TServeurDDE::Forget(TPeer* peer)
{
    const auto waiting = std::find(waiting_.begin(), waiting_.end(), peer);
    if (waiting != waiting_.end())
        waiting_.erase(waiting);
    else if (!peers_.removeOne(peer))
        return;
    peer->deleteLater();
    Admit();
}

// Runs at most kBatch handlers, one after the other, sends their answers,
// then lets the event loop read the sockets before the next batch: under a
// pipelined flood the other peers are still read, and their turn comes
// within a batch or two. What comes while a handler waits in a modal loop
// joins the queue and is taken once it returns. A peer's answers of one
// batch leave in one write, which spares the flood a system call and a
// wake-up of its reader for each.
void TServeurDDE::Dispatch()
{
    posted_ = false;
    if (dispatching_) return;
    dispatching_ = true;
    for (int n = 0; n < kBatch && !queue_.empty(); ++n) {
        TPeer* peer = queue_.front();
        queue_.pop_front();
        const bool waited = peer->CameBefore(returned_);
        const QStringList lines = LinesOf(peer->Take());
        if (OnExecuteMacro) OnExecuteMacro(lines, waited);
        ++returned_;
        peer->Acknowledge();
    }
    for (TPeer* peer : std::as_const(peers_)) peer->Flush();
    dispatching_ = false;
    if (!queue_.empty()) PostDispatch();
}
