#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include "support/test_env.h"

// The whole road of a host request, across three processes on one X
// display: the host stand-in asks the running program for data, the program
// acquires from its simulated instrument, puts the table on the clipboard
// and tells the host "CLIP|ADD"; the stand-in reads the clipboard from its
// own process and journals it.

namespace
{

// A copy of the program in a folder of its own, so its settings file (next
// to it) is private to the test; the line runs at 57 600 bit/s.
QString InstallePrograme()
{
    const QString dossier = testenv::FreshDir("prog");
    const QString programme = dossier + "/kovalt";
    QFile::copy(KOVALT_PROGRAM, programme);
    QFile::setPermissions(programme, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QByteArray ini = testenv::ReadFile(KOVALT_SOURCE "/app/kovalt.ini");
    ini += "\r\n[COM]\r\nBaud=57600\r\n";
    testenv::WriteFile(dossier + "/kovalt.ini", ini);
    return programme;
}

bool Attend(const std::function<bool()>& condition, int ms)
{
    for (int i = 0; i < ms / 50; ++i) {
        if (condition()) return true;
        QThread::msleep(50);
    }
    return condition();
}

QJsonObject DernierEnvoi(const QString& journal)
{
    const QList<QByteArray> lignes = testenv::ReadFile(journal).split('\n');
    for (auto it = lignes.rbegin(); it != lignes.rend(); ++it) {
        const QJsonObject o = QJsonDocument::fromJson(*it).object();
        if (o.value("macro").toString() == "CLIP|ADD") return o;
    }
    return {};
}

} // namespace

TEST(GetData, TheHostsRequestComesBackAsANewPage)
{
    const QString journal = testenv::FreshDir("hote") + "/journal";
    QProcess hote;
    hote.start(KOVALT_STUB, {"--journal", journal});
    ASSERT_TRUE(hote.waitForStarted());

    const QString programme = InstallePrograme();
    QProcess kovalt;
    kovalt.start(programme, {"--simulate", "ox2"});
    ASSERT_TRUE(kovalt.waitForStarted());
    const QString service =
        qEnvironmentVariable("XDG_RUNTIME_DIR") + "/kovalt-dde/kovalt.ServeurDDE";
    ASSERT_TRUE(Attend([&] { return QFile::exists(service); }, 10000)) << "no command server";

    QProcess demande;
    demande.start(KOVALT_STUB, {"--send", "kovalt", "ServeurDDE", "GETDATA"});
    ASSERT_TRUE(demande.waitForFinished(10000));
    EXPECT_EQ(demande.exitCode(), 0) << demande.readAllStandardError().constData();

    ASSERT_TRUE(Attend([&] { return !DernierEnvoi(journal).isEmpty(); }, 30000))
        << testenv::ReadFile(journal).constData();
    const QStringList lignes = DernierEnvoi(journal).value("clipboard").toString().split("\r\n");

    ASSERT_GT(lignes.size(), 7);
    EXPECT_EQ(lignes[0], programme);
    EXPECT_EQ(lignes[1], ""); // a new page carries no identification line
    EXPECT_EQ(lignes[3], "t\tV1\tV2\t");
    EXPECT_EQ(lignes[4], "s\tV\tV\t");
    EXPECT_EQ(lignes[5], "temps\t\t\t");
    EXPECT_EQ(lignes.size(), 6 + 2500 + 1); // every sample, and the last line's end
    double tPrecedent = -1;
    for (int r = 6; r < 6 + 2500; ++r) {
        const QStringList valeurs = lignes[r].split('\t');
        ASSERT_EQ(valeurs.size(), 4) << lignes[r].toStdString();
        bool ok = false;
        const double t = valeurs[0].toDouble(&ok);
        ASSERT_TRUE(ok) << lignes[r].toStdString();
        EXPECT_GT(t, tPrecedent);
        tPrecedent = t;
        for (int c = 1; c <= 2; ++c) {
            const double v = valeurs[c].toDouble(&ok);
            EXPECT_TRUE(ok && std::abs(v) < 10) << lignes[r].toStdString();
        }
    }

    QProcess::execute(KOVALT_STUB, {"--send", "tracelia", "ServeurDDE", "STUB|QUIT"});
    hote.waitForFinished(5000);
    kovalt.terminate();
    kovalt.waitForFinished(5000);
}
