#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QLocalSocket;

// The client end of a conversation with another program's command service
// (service and topic), over the socket ConversationPath(service, topic).
// One conversation at a time; the object owns its socket. Every call runs on
// the UI thread and returns within a bounded time: a connection still being
// set up or a transaction being written is waited for in the event loop.
class TClientDDE
{
public:
    TClientDDE();
    ~TClientDDE();
    TClientDDE(const TClientDDE&) = delete;
    TClientDDE& operator=(const TClientDDE&) = delete;

    // The program OpenLink starts when no server answers; empty: none.
    QString ServiceApplication;

    // Closes any open conversation and names the next one.
    void SetLink(const QString& service, const QString& topic);
    // True when a conversation is open. When no server answers and
    // ServiceApplication is set, starts that program and tries once more
    // after kStartPauseMs.
    bool OpenLink();
    // Sends one execute transaction. True when it was handed over: written
    // whole to a live peer; with wait, also acknowledged within kAckWaitMs.
    bool ExecuteMacro(const QByteArray& macro, bool wait);
    void CloseLink();

    bool Connected() const;
    const QString& DdeService() const { return service_; }
    const QString& DdeTopic() const { return topic_; }

    static constexpr int kStartPauseMs = 500;
    static constexpr int kAckWaitMs = 30000;

private:
    bool Connect();
    bool PeerGone() const;
    bool WriteAll(const QByteArray& bytes);
    bool WaitAck();

    QString service_;
    QString topic_;
    std::unique_ptr<QLocalSocket> socket_;
};
