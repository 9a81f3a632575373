// A stand-in for the analysis host: what the program must find on the other
// side of the host link, and a recorder of what it sends there.

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "platform/dde/client.h"
#include "platform/dde/host_lock.h"
#include "platform/dde/server.h"
#include "platform/message_loop.h"
#include "platform/registry.h"
#include "stub_journal.h"
#include "util/cp1252.h"

namespace
{

const char kAide[] =
    "Utilisation :\n"
    "  tracelia-stub [--journal FICHIER] [--delay MS]\n"
    "      sert Tracelia/ServeurDDE et note chaque macro, jusqu'à la macro STUB|QUIT\n"
    "  tracelia-stub --register\n"
    "      inscrit ce programme comme Tracelia dans le registre\n"
    "  tracelia-stub --send SERVICE SUJET TEXTE\n"
    "      envoie TEXTE au service et attend son accusé de réception\n";

constexpr int kPatienceVerrou = 500;
constexpr char kQuitte[] = "STUB|QUIT"; // ends the stand-in; never journaled

struct TOptions {
    QString journal = qEnvironmentVariable("TRACELIA_STUB_JOURNAL");
    int delai = qEnvironmentVariableIntValue("TRACELIA_STUB_DELAY");
    bool inscrit = false;
    QStringList envoi; // service, topic, text
};

std::optional<TOptions> LitOptions(const QStringList& args)
{
    TOptions o;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const qsizetype reste = args.size() - i - 1;
        if (a == QLatin1String("--journal") && reste >= 1) {
            o.journal = args[++i];
        } else if (a == QLatin1String("--delay") && reste >= 1) {
            o.delai = args[++i].toInt();
        } else if (a == QLatin1String("--register")) {
            o.inscrit = true;
        } else if (a == QLatin1String("--send") && reste >= 3) {
            o.envoi = args.mid(i + 1, 3);
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    return o;
}

int Inscrit()
{
    try {
        TRegistry registre;
        registre.OpenKey(QStringLiteral("Software\\Tracelia\\Tracelia"), true);
        registre.WriteString(QStringLiteral("Path"), QCoreApplication::applicationFilePath());
        return 0;
    } catch (const ERegistryException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

int Envoie(const QStringList& envoi)
{
    TClientDDE client;
    client.SetLink(envoi[0], envoi[1]);
    if (!client.OpenLink()) {
        std::fprintf(stderr, "Service %s/%s absent\n", qPrintable(envoi[0]), qPrintable(envoi[1]));
        return 1;
    }
    if (!client.ExecuteMacro(ToCp1252(envoi[2]), true)) {
        std::fputs("Transaction sans accusé de réception\n", stderr);
        return 1;
    }
    return 0;
}

// The X server tells this program that the clipboard has a new owner in an
// event that can be handled after the macro that follows it. Until then this
// program's requests carry an older time than the owner's, and the owner
// refuses them: the text reads as empty. So X events come first, without the
// sockets, so no other macro is handled meanwhile; a macro that carries the
// clipboard tries again for an event still on its way.
constexpr int kEssaisPressePapiers = 5;
constexpr int kPauseEssaiMs = 20;

QString PressePapiers(const QString& macro)
{
    const int essais = macro.startsWith(QLatin1String("CLIP|")) ? kEssaisPressePapiers : 1;
    QString texte;
    for (int i = 0; i < essais && texte.isEmpty(); ++i) {
        if (i > 0) Sleep(kPauseEssaiMs);
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers |
                                        QEventLoop::ExcludeUserInputEvents);
        texte = QGuiApplication::clipboard()->text();
    }
    return texte;
}

int Sert(const TOptions& o, QGuiApplication& app)
{
    THostLock verrou(QStringLiteral("Tracelia"));
    if (!verrou.Acquire(kPatienceVerrou)) return 0; // one host at a time, as the real one
    TJournalHote journal(o.journal);
    TServeurDDE serveur;
    serveur.OnExecuteMacro = [&](const QStringList& lignes, bool) {
        if (lignes.value(0) == QLatin1String(kQuitte)) {
            QTimer::singleShot(0, &app, &QCoreApplication::quit); // after the ACK
            return;
        }
        if (o.journal.isEmpty()) return;
        // Before the clipboard is read: its retries are the stand-in's, no
        // part of what the program took.
        const qint64 recu = QDateTime::currentMSecsSinceEpoch();
        journal.Ajoute(lignes.join(u'\n'), PressePapiers(lignes.value(0)), recu);
    };
    // A slow host: running (the lock is held) but not yet serving.
    QTimer::singleShot(o.delai, &app, [&] {
        QString erreur;
        if (!serveur.Open(QStringLiteral("Tracelia"), QStringLiteral("ServeurDDE"), &erreur)) {
            std::fprintf(stderr, "%s\n", qPrintable(erreur));
            app.exit(1);
            return;
        }
        std::puts("prêt");
        std::fflush(stdout);
    });
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        std::fputs(kAide, stdout);
        return 0;
    }
    const std::optional<TOptions> o = LitOptions(args);
    if (!o) {
        std::fputs(kAide, stderr);
        return 2;
    }
    if (o->inscrit || !o->envoi.isEmpty()) {
        // No display needed to register or to send.
        QCoreApplication app(argc, argv);
        return o->inscrit ? Inscrit() : Envoie(o->envoi);
    }
    QGuiApplication app(argc, argv);
    return Sert(*o, app);
}
