/*
 * Gives tests their folders and files under the HOME variable, read anew at each call, so HOME
 * must already point at the private folder before the first one.
 */
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace testenv
{

QString Home()
{
    return qEnvironmentVariable("HOME");
}

QString FreshDir(const QString& name)
{
    // The random identifier keeps two calls with the same name apart, so neither test finds the
    // other's files.
    const QString path = Home() + "/t/" + name + "-" + QUuid::createUuid().toString(QUuid::Id128);
    QDir().mkpath(path);
    return path;
}

QString WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    return path;
}

QString PrivateProgram(const QString& programme, const QString& reglages)
{
    const QString dossier = FreshDir("prog");
    const QString copie = dossier + u'/' + QFileInfo(programme).fileName();
    QFile::copy(programme, copie);
    // QFile::copy carries the source's permissions over; setting them here makes the copy writable
    // and runnable whatever those were.
    QFile::setPermissions(copie, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::copy(reglages, dossier + "/kovalt.ini");
    return copie;
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace testenv
