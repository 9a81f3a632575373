#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// The stand-in host, tracelia-stub, run by a test in a process of its own.
QString CheminStub();

// The records of a stand-in's journal, in order.
QList<QJsonObject> LitJournal(const QString& chemin);

// Asks the stand-in that serves Tracelia now, whoever started it, to leave,
// and waits until its running lock is free. False when none answered.
bool ArreteHote();

// A stand-in started by the test and serving once the constructor returns
// (Pret()); asked to leave, or killed, when it goes.
class TStubHote
{
public:
    explicit TStubHote(const QStringList& arguments);
    ~TStubHote();
    TStubHote(const TStubHote&) = delete;
    TStubHote& operator=(const TStubHote&) = delete;

    bool Pret() const { return pret_; }

private:
    QProcess process_;
    bool pret_ = false;
};
