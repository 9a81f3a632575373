#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

#include "platform/dde/frame.h"
#include "platform/dde/server.h"

class QLocalSocket;

// One peer of the command server: its own framing state, the transaction
// being handled and those read but not yet handled. It reads on only while
// none waits and while fewer than kReadChunk bytes of its answers are
// unsent, so what the peer sends meanwhile stays in the socket buffers (Qt's
// is kReadChunk, then the kernel's, which makes the peer wait) instead of in
// our memory.
//
// It starts waiting for a place, unread; Serve gives it one. Its clock runs
// while the server waits on it: from its connection until it sends
// something, from each answer until its next transaction begins, and from a
// transaction's first byte until its last. When the clock reaches the
// server's IdleLimit the peer is closed. While a transaction of its own is
// handled or waits its turn, the wait is the server's and the clock stops.
class TServeurDDE::TPeer : public QObject
{
public:
    TPeer(QLocalSocket* socket, TServeurDDE& server);

    void Serve();
    void Read();
    // Its next transaction began to come when fewer than `returned` of the
    // server's handlers had returned: it has waited for one since.
    bool CameBefore(quint64 returned) const { return since_ < returned; }
    // The next transaction, for its handler.
    QByteArray Take();
    // After the handler of what Take() gave: answers it (the answer leaves
    // with Flush) and takes its turn again for the next one read, or reads on.
    void Acknowledge();
    void Flush();

private:
    void Note();
    bool AnswersPileUp() const;
    void Expire();

    QLocalSocket* socket_;
    TServeurDDE& server_;
    TDdeFrameReader reader_;
    QList<QByteArray> texts_;
    QTimer clock_;
    quint64 since_ = 0;    // handlers returned when the first byte not yet handled came
    bool holding_ = false; // bytes of it not yet handled: in a socket buffer, framed or not
    bool served_ = false;
    bool inHand_ = false;
    bool bad_ = false;
};
