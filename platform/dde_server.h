#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// The server end of the program's command service: listens on
// ConversationPath(service, topic), takes only peers of its own user id,
// cuts what they send into execute transactions, hands each to
// OnExecuteMacro as a list of lines and acknowledges it once the handler has
// returned. A bad header or an oversized transaction drops that peer;
// a silent or vanishing peer costs nothing. Several peers may talk at once;
// the handler still runs for one transaction at a time per peer, even when
// it opens a modal box. Everything runs on the UI thread.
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

    std::function<void(const QStringList& lines)> OnExecuteMacro;

private:
    void Accept();

    QLocalServer server_;
};

// True when the peer of the connected Unix socket runs under our user id.
bool PeerIsSameUser(qintptr socketDescriptor);

// Lines cut at CR, LF or CRLF; a line break at the end starts no new line,
// so an empty text has no line and "\r\n" one empty line.
QStringList SplitLines(const QString& text);
