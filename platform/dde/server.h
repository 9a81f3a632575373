#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <deque>
#include <functional>

// The server end of the program's command service: listens on
// ConversationPath(service, topic), takes only peers of its own user id,
// cuts what they send into execute transactions, hands each to
// OnExecuteMacro as a list of lines and acknowledges it once the handler has
// returned. A bad header or an oversized transaction drops that peer; a
// vanishing peer costs nothing but its place, and a silent one keeps it for
// IdleLimit at most.
//
// One handler runs at a time for all peers, even when it opens a modal box:
// a transaction read meanwhile waits, and is handled and acknowledged once
// the handler has returned. The peers with a transaction waiting take turns,
// one transaction each, in the order they came, and the event loop runs
// between batches of kBatch handlers: a peer that pipelines thousands of
// transactions delays another's by a few of them only.
//
// At most kMaxPeers peers are served at once, and each holds at most two
// transactions of ddeframe::kMaxText bytes (one being handled, one waiting
// or being read) plus one socket buffer of kReadChunk bytes, and about as
// many bytes of answers it has not read (it is not read meanwhile). Further ones
// wait for a place, unread but for one socket buffer, kMaxWaiting at most;
// past them a peer is closed as soon as it connects. A peer the server waits
// on that sends nothing for IdleLimit, reads none of its answers for as long,
// or takes longer than that to send a transaction it has begun, is closed, so places come back
// within that time. Everything runs on the UI thread.
class TServeurDDE : public QObject
{
    Q_OBJECT
public:
    explicit TServeurDDE(QObject* parent = nullptr);
    ~TServeurDDE() override;

    // False when the service cannot be offered (folder refused, another
    // live server on the socket), with the reason in *error.
    bool Open(const QString& service, const QString& topic, QString* error = nullptr);
    void Close();
    bool IsOpen() const { return server_.isListening(); }

    // waited: this transaction, or its first byte, came before the handler
    // of another one returned: it waited for that one (in a modal box, say,
    // or behind a flood).
    std::function<void(const QStringList& lines, bool waited)> OnExecuteMacro;

    static constexpr std::chrono::milliseconds kIdleLimit{10000};
    // For the peers that connect from now on.
    std::chrono::milliseconds IdleLimit = kIdleLimit;

    static constexpr int kMaxPeers = 16;
    static constexpr int kMaxWaiting = 16;
    static constexpr int kBatch = 64;
    static constexpr qint64 kReadChunk = 64 * 1024;

private:
    class TPeer;

    void Accept();
    void Admit();
    void Enqueue(TPeer* peer);
    void Forget(TPeer* peer);
    void PostDispatch();
    void Dispatch();

    QLocalServer server_;
    QList<TPeer*> peers_;        // served: connected, or with a transaction still to handle
    std::deque<TPeer*> waiting_; // for a place, in the order they came
    std::deque<TPeer*> queue_;   // peers with a transaction to handle, each once, in turn
    bool dispatching_ = false;   // a handler runs
    bool posted_ = false;        // a Dispatch waits in the event loop
    quint64 returned_ = 0;       // handlers that have returned
};

// True when the peer of the connected Unix socket runs under our user id.
bool PeerIsSameUser(qintptr socketDescriptor);

// Lines cut at CR, LF or CRLF; a line break at the end starts no new line,
// so an empty text has no line and "\r\n" one empty line.
QStringList SplitLines(const QString& text);
