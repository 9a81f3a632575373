#include "stub_host.h"

#include <QFile>
#include <QJsonDocument>

#include "platform/dde/client.h"
#include "platform/dde/host_lock.h"
#include "wait_until.h"

QString CheminStub()
{
    return QStringLiteral(TRACELIA_STUB);
}

QList<QJsonObject> LitJournal(const QString& chemin)
{
    QList<QJsonObject> records;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return records;
    for (const QByteArray& ligne : f.readAll().split('\n'))
        if (!ligne.isEmpty()) records.append(QJsonDocument::fromJson(ligne).object());
    return records;
}

bool ArreteHote()
{
    TClientDDE client;
    client.SetLink(QStringLiteral("Tracelia"), QStringLiteral("ServeurDDE"));
    const bool arrete = client.OpenLink() && client.ExecuteMacro("STUB|QUIT", true);
    client.CloseLink();
    // The wait stands first so that it runs even when the macro was refused.
    return AttendQue([] { return !HostLockHeld(QStringLiteral("Tracelia")); }) && arrete;
}

TStubHote::TStubHote(const QStringList& arguments)
{
    process_.start(CheminStub(), arguments);
    pret_ = AttendQue([this] { return process_.canReadLine(); }, 10000);
}

TStubHote::~TStubHote()
{
    if (process_.state() == QProcess::NotRunning) return;
    ArreteHote();
    // Killing is the last resort; the second wait lets the process end before QProcess is
    // destroyed.
    if (!process_.waitForFinished(3000)) process_.kill();
    process_.waitForFinished(1000);
}
