#include "platform/dde/server.h"

#include <QLocalSocket>
#include <algorithm>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

#include "platform/dde/folder.h"
#include "platform/dde/frame.h"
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

// One peer: its own framing state, the transaction being handled and those
// read but not yet handled. It reads on only while none waits, so what the
// peer sends meanwhile stays in the socket buffers (Qt's is kReadChunk, then
// the kernel's, which makes the peer wait) instead of in our memory.
class TServeurDDE::TPeer : public QObject
{
public:
    TPeer(QLocalSocket* socket, TServeurDDE& server)
        : QObject(&server), socket_(socket), server_(server)
    {
        socket_->setParent(this);
        socket_->setReadBufferSize(kReadChunk);
        connect(socket_, &QLocalSocket::readyRead, this, &TPeer::Read);
        connect(socket_, &QLocalSocket::disconnected, this, &TPeer::Read);
    }

    void Read()
    {
        if (!texts_.isEmpty()) return;
        if (!bad_ && socket_->bytesAvailable() > 0) bad_ = !reader_.Feed(socket_->readAll());
        texts_ = reader_.TakeTexts();
        if (!texts_.isEmpty()) {
            server_.Enqueue(this);
            return;
        }
        // Only now: what came before the bad bytes was framed, served and
        // answered.
        if (bad_ && !inHand_) {
            Flush();
            socket_->abort();
        }
        if (socket_->state() == QLocalSocket::UnconnectedState && !inHand_) server_.Forget(this);
    }

    // The next transaction, for its handler.
    QByteArray Take()
    {
        inHand_ = true;
        return texts_.takeFirst();
    }

    // After the handler of what Take() gave: answers it (the answer leaves
    // with Flush) and takes its turn again for the next one read, or reads on.
    void Acknowledge()
    {
        inHand_ = false;
        if (socket_->state() == QLocalSocket::ConnectedState) socket_->write(ddeframe::kAck);
        if (texts_.isEmpty())
            Read();
        else
            server_.Enqueue(this);
    }

    void Flush() { socket_->flush(); }

private:
    QLocalSocket* socket_;
    TServeurDDE& server_;
    TDdeFrameReader reader_;
    QList<QByteArray> texts_;
    bool inHand_ = false;
    bool bad_ = false;
};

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

void TServeurDDE::Accept()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        if (peers_.size() >= kMaxPeers || !PeerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        peers_.append(new TPeer(socket, *this));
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
    if (peers_.removeOne(peer)) peer->deleteLater();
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
        const QStringList lines = LinesOf(peer->Take());
        if (OnExecuteMacro) OnExecuteMacro(lines, busy_);
        busy_ = true;
        peer->Acknowledge();
    }
    for (TPeer* peer : std::as_const(peers_)) peer->Flush();
    dispatching_ = false;
    if (queue_.empty())
        busy_ = false;
    else
        PostDispatch();
}
