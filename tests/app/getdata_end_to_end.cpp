#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "support/numeric_locale.h"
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

// A host stand-in, started for one request, asks the program, run under
// `locale`, for data; the lines of the table it read from the clipboard.
QStringList DemandeDonnees(const QString& programme, const QString& locale)
{
    const QString journal = testenv::FreshDir("hote") + "/journal";
    QProcess hote;
    hote.start(KOVALT_STUB, {"--journal", journal});
    if (!hote.waitForStarted()) return {};
    QProcess kovalt;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", locale);
    env.insert("LANG", locale);
    kovalt.setProcessEnvironment(env);
    kovalt.start(programme, {"--simulate", "ox2"});
    if (!kovalt.waitForStarted()) return {};

    // The command server is up once a request goes through.
    const bool envoye = Attend(
        [&] {
            return QProcess::execute(KOVALT_STUB, {"--send", "kovalt", "ServeurDDE", "GETDATA"}) ==
                   0;
        },
        10000);
    const bool recu = envoye && Attend([&] { return !DernierEnvoi(journal).isEmpty(); }, 30000);
    kovalt.terminate();
    kovalt.waitForFinished(5000);
    QProcess::execute(KOVALT_STUB, {"--send", "tracelia", "ServeurDDE", "STUB|QUIT"});
    hote.waitForFinished(5000);
    if (!recu) return {};
    return DernierEnvoi(journal).value("clipboard").toString().split("\r\n");
}

class GetData : public ::testing::Test
{
protected:
    const QString programme = InstallePrograme();
};

} // namespace

TEST_F(GetData, TheHostsRequestComesBackAsANewPage)
{
    const QStringList lignes = DemandeDonnees(programme, "C.UTF-8");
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
}

// A French desktop changes the decimal separator of the table, and nothing
// else: every value the instrument sent reads the same.
TEST_F(GetData, AFrenchDesktopGetsTheSameValuesWithACommaSeparator)
{
    if (!LocaleInstallee("fr_FR.UTF-8")) GTEST_SKIP() << "locale fr_FR.UTF-8 absente";
    const QStringList c = DemandeDonnees(programme, "C.UTF-8");
    const QStringList fr = DemandeDonnees(programme, "fr_FR.UTF-8");
    ASSERT_EQ(c.size(), 6 + 2500 + 1);
    ASSERT_EQ(fr.size(), c.size());
    int virgules = 0;
    for (int r = 6; r < c.size(); ++r) {
        QString attendu = c[r];
        virgules += static_cast<int>(attendu.count(u'.'));
        EXPECT_EQ(fr[r].toStdString(), attendu.replace(u'.', u',').toStdString()) << "ligne " << r;
    }
    EXPECT_GT(virgules, 2500); // the table really holds fractions
}
