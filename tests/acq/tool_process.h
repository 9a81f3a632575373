#pragma once

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "support/numeric_locale.h"
#include "support/test_env.h"

// kovalt-acq run as a user runs it: a copy in a folder of its own beside the
// shipped settings (so what it reads is the test's), in a given locale.

struct TResultatOutil {
    int statut = -1;
    QByteArray sortie;
    QString erreurs;
};

inline QString OutilPrive()
{
    static const QString outil = [] {
        const QString copie = testenv::PrivateProgram(KOVALT_ACQ, KOVALT_SOURCE "/app/kovalt.ini");
        // As in the build tree: the figure module beside the program.
        QFile::copy(KOVALT_FIGURE, QFileInfo(copie).path() + "/kovalt-figure.so");
        return copie;
    }();
    return outil;
}

// The French desktop of our users when this machine has it.
inline QString LocaleFrancaise()
{
    return LocaleInstallee("fr_FR.UTF-8") ? QStringLiteral("fr_FR.UTF-8")
                                          : QStringLiteral("C.UTF-8");
}

inline void Demarre(QProcess& p, const QStringList& args, const QString& locale)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", locale);
    env.insert("LANG", locale);
    p.setProcessEnvironment(env);
    p.start(OutilPrive(), args);
}

inline TResultatOutil Resultat(QProcess& p, int ms)
{
    TResultatOutil r;
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.statut = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.sortie = p.readAllStandardOutput();
    r.erreurs = QString::fromUtf8(p.readAllStandardError());
    return r;
}

inline TResultatOutil Execute(const QStringList& args, const QString& locale = "C.UTF-8",
                              int ms = 60000)
{
    QProcess p;
    Demarre(p, args, locale);
    return Resultat(p, ms);
}
