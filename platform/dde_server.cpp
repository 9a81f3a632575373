#include "platform/dde_server.h"

#include <QLocalSocket>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/dde_folder.h"
#include "platform/dde_frame.h"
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

// One peer: its own framing state, deleted once the peer has gone and no
// handler of its is running.
class TPeer : public QObject
{
public:
    TPeer(QLocalSocket* socket, const TServeurDDE& server, QObject* parent)
        : QObject(parent), socket_(socket), server_(server)
    {
        socket_->setParent(this);
        connect(socket_, &QLocalSocket::readyRead, this, &TPeer::Serve);
        connect(socket_, &QLocalSocket::disconnected, this, &TPeer::Serve);
    }

private:
    void Serve()
    {
        // A handler in a modal box runs the event loop: data of this peer
        // that arrives meanwhile waits for it instead of nesting.
        if (busy_) return;
        busy_ = true;
        bool framed = !socket_->isOpen() || reader_.Feed(socket_->readAll());
        for (QList<QByteArray> texts; !(texts = reader_.TakeTexts()).isEmpty();) {
            for (const QByteArray& text : texts) {
                if (server_.OnExecuteMacro) server_.OnExecuteMacro(LinesOf(text));
                if (socket_->state() == QLocalSocket::ConnectedState) {
                    socket_->write(ddeframe::kAck);
                    socket_->flush();
                }
            }
            // What came while the handlers ran.
            if (socket_->isOpen()) framed = reader_.Feed(socket_->readAll()) && framed;
        }
        if (!framed) socket_->abort();
        busy_ = false;
        if (socket_->state() == QLocalSocket::UnconnectedState) {
            deleteLater();
        } else if (socket_->bytesAvailable() > 0) {
            Serve();
        }
    }

    QLocalSocket* socket_;
    const TServeurDDE& server_;
    TDdeFrameReader reader_;
    bool busy_ = false;
};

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

void TServeurDDE::Accept()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        if (!PeerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        new TPeer(socket, *this, this);
    }
}
