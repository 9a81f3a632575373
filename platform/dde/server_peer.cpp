#include "platform/dde/server_peer.h"

#include <QLocalSocket>

TServeurDDE::TPeer::TPeer(QLocalSocket* socket, TServeurDDE& server)
    : QObject(&server), socket_(socket), server_(server)
{
    socket_->setParent(this);
    socket_->setReadBufferSize(kReadChunk);
    connect(socket_, &QLocalSocket::readyRead, this, &TPeer::Read);
    connect(socket_, &QLocalSocket::disconnected, this, &TPeer::Read);
    connect(socket_, &QLocalSocket::bytesWritten, this, &TPeer::Read);
    clock_.setSingleShot(true);
    clock_.setTimerType(Qt::PreciseTimer); // a coarse one may be 5 % late
    connect(&clock_, &QTimer::timeout, this, &TPeer::Expire);
    clock_.start(server_.IdleLimit);
}

void TServeurDDE::TPeer::Serve()
{
    served_ = true;
    Read();
}

void TServeurDDE::TPeer::Read()
{
    Note();
    if (!served_) {
        // What it sends waits in the socket's buffer; it is not silent.
        if (socket_->bytesAvailable() > 0)
            clock_.stop();
        else if (socket_->state() == QLocalSocket::UnconnectedState)
            server_.Forget(this);
        return;
    }
    if (!texts_.isEmpty()) return;
    if (AnswersPileUp()) {
        // It reads nothing: as silent as one that sends nothing.
        if (!clock_.isActive()) clock_.start(server_.IdleLimit);
        return;
    }
    const bool begun = reader_.InFrame();
    const bool fed = !bad_ && socket_->bytesAvailable() > 0;
    if (fed) bad_ = !reader_.Feed(socket_->readAll());
    texts_ = reader_.TakeTexts();
    if (!texts_.isEmpty()) {
        clock_.stop();
        server_.Enqueue(this);
        return;
    }
    // Only now: what came before the bad bytes was framed, served and
    // answered.
    if (bad_ && !inHand_) {
        Flush();
        socket_->abort();
    }
    if (socket_->state() == QLocalSocket::UnconnectedState && !inHand_) {
        server_.Forget(this);
        return;
    }
    // A transaction's first byte starts its own time; the bytes after it
    // do not give it more.
    if (!inHand_ && (!clock_.isActive() || (fed && !begun))) clock_.start(server_.IdleLimit);
}

QByteArray TServeurDDE::TPeer::Take()
{
    inHand_ = true;
    QByteArray text = texts_.takeFirst();
    holding_ = !texts_.isEmpty() || reader_.InFrame() || socket_->bytesAvailable() > 0;
    return text;
}

void TServeurDDE::TPeer::Note()
{
    if (holding_ || socket_->bytesAvailable() == 0) return;
    holding_ = true;
    since_ = server_.returned_;
}

void TServeurDDE::TPeer::Acknowledge()
{
    inHand_ = false;
    if (socket_->state() == QLocalSocket::ConnectedState) socket_->write(ddeframe::kAck);
    if (texts_.isEmpty())
        Read();
    else
        server_.Enqueue(this);
}

// A peer that leaves its answers unread is not read either: they would pile
// up in our memory, a few bytes for each transaction it pipelines. It is
// read on once it has taken them.
bool TServeurDDE::TPeer::AnswersPileUp() const
{
    return socket_->state() == QLocalSocket::ConnectedState &&
           socket_->bytesToWrite() >= kReadChunk;
}

void TServeurDDE::TPeer::Flush()
{
    socket_->flush();
}

void TServeurDDE::TPeer::Expire()
{
    socket_->abort();
    Read();
}
