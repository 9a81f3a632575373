#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

// The server end of the program's command service: listens on
// ConversationPath(service, topic), takes only peers of its own user id,
// cuts what they send into execute transactions, hands each to
// OnExecuteMacro as a list of lines and acknowledges it once the handler has
// returned. A bad header or an oversized transaction drops that peer;
// a silent or vanishing peer costs nothing but its place.
//
// One handler runs at a time for all peers, even when it opens a modal box:
// a transaction read meanwhile waits, and is handled and acknowledged once
// the handler has returned, in the order the transactions came. At most
// kMaxPeers peers are served at once (further ones are closed as soon as
// they connect), and each holds at most two transactions of
// ddeframe::kMaxText bytes (one being handled, one waiting or being read)
// plus one socket buffer of kReadChunk bytes.
// Everything runs on the UI thread.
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

    // waited: the handler has just returned from an earlier transaction,
    // without the event loop running in between, so this one was already
    // with us while that handler ran (in a modal box, say).
    std::function<void(const QStringList& lines, bool waited)> OnExecuteMacro;

    static constexpr int kMaxPeers = 16;
    static constexpr qint64 kReadChunk = 64 * 1024;

private:
    class TPeer;

    void Accept();
    void Enqueue(TPeer* peer, qsizetype transactions);
    void Forget(TPeer* peer);
    void Dispatch();

    QLocalServer server_;
    QList<TPeer*> peers_;      // served: connected, or with a transaction still to handle
    std::deque<TPeer*> queue_; // peers with a transaction to handle, in the order they came
    bool dispatching_ = false;
};

// True when the peer of the connected Unix socket runs under our user id.
bool PeerIsSameUser(qintptr socketDescriptor);

// Lines cut at CR, LF or CRLF; a line break at the end starts no new line,
// so an empty text has no line and "\r\n" one empty line.
QStringList SplitLines(const QString& text);
