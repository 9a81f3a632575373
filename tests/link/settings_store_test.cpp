#include <QDir>
#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

#include "link/settings_store.h"
#include "platform/file_size_limit.h"
#include "platform/registry.h"
#include "platform/system_error.h"
#include "support/test_env.h"
#include "util/program_path.h"

namespace
{

// Each test gets its own program folder and an empty registry.
struct Parametres : ::testing::Test {
    void SetUp() override
    {
        dossier = testenv::FreshDir("prog");
        SetProgramFilePath(dossier + "/kovalt");
        QFile::remove(testenv::Home() + "/.config/Kovalt/registry.conf");
    }
    void TearDown() override { SetProgramFilePath(testenv::Home() + "/prog/kovalt"); }
    void Registre(const QString& cle, const QString& nom, const QString& valeur)
    {
        TRegistry reg;
        reg.OpenKey("Software\\Kovalt\\" + cle, true);
        reg.WriteString(nom, valeur);
    }
    void Ini(const QByteArray& texte) { testenv::WriteFile(dossier + "/kovalt.ini", texte); }
    QString dossier;
};

} // namespace

TEST_F(Parametres, FirstStartGivesTheBuiltInDefaults)
{
    const TParametres p = LitParametres();
    EXPECT_EQ(p.numero, 1);
    EXPECT_EQ(p.vitesse, 9600);
    EXPECT_FALSE(p.liaison.withCLS);
    EXPECT_EQ(p.liaison.HandShake, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.noms[i], QStringLiteral("V%1").arg(i + 1));
        EXPECT_TRUE(p.signifs[i].isEmpty());
    }
}

TEST_F(Parametres, TheFileWinsAndItsDefaultsDecideTheRest)
{
    Registre("COM", "NUMBER", "3");
    Registre("COM", "Baud", "19200");
    Registre("COM", "CLS", "1");
    Registre("COM", "Handshake", "2");
    Registre("Voie1", "Nom", "Ue");
    Ini("[COM]\r\nHandshake=1\r\n[Voie2]\r\nNom=\r\n");
    const TParametres p = LitParametres();
    EXPECT_EQ(p.numero, 1);            // only in the registry: the file's default wins
    EXPECT_EQ(p.vitesse, 19200);       // only in the registry: kept
    EXPECT_TRUE(p.liaison.withCLS);    // only in the registry: kept
    EXPECT_EQ(p.liaison.HandShake, 1); // in both: the file wins
    EXPECT_EQ(p.noms[0], "V1");        // a name only in the registry is overwritten
    EXPECT_EQ(p.noms[1], "");          // an empty entry stays empty
}

TEST_F(Parametres, MalformedIntegersReadAsTheirDefaults)
{
    Registre("COM", "Baud", "rapide");
    Ini("[COM]\r\nNUMBER=x2\r\nBaud=38400\r\nHandshake=0x1\r\n");
    const TParametres p = LitParametres();
    EXPECT_EQ(p.numero, 1);
    EXPECT_EQ(p.vitesse, 38400);
    EXPECT_EQ(p.liaison.HandShake, 0);
}

// Integers that select from a fixed set read as their default off it, in
// either store, and the default is what is written back.
TEST_F(Parametres, OutOfRangeChoicesReadAsTheirDefaults)
{
    const struct {
        const char* cle;
        const char* texte;
    } horsLimites[] = {
        {"Handshake", "7"}, {"Handshake", "-1"},    {"Handshake", "2147483647"},
        {"Handshake", "3"}, {"Baud", "115200"},     {"Baud", "0"},
        {"Baud", "-9600"},  {"Baud", "2147483647"}, {"NUMBER", "0"},
        {"NUMBER", "-3"},   {"NUMBER", "65536"},    {"NUMBER", "2147483647"},
    };
    for (const auto& c : horsLimites) {
        for (const bool fichier : {false, true}) {
            SetUp();
            if (fichier)
                Ini("[COM]\r\n" + QByteArray(c.cle) + '=' + c.texte + "\r\n");
            else
                Registre("COM", c.cle, c.texte);
            const TParametres p = LitParametres();
            const std::string cas =
                std::string(c.cle) + '=' + c.texte + (fichier ? " (fichier)" : "");
            EXPECT_EQ(p.numero, 1) << cas;
            EXPECT_EQ(p.vitesse, 9600) << cas;
            EXPECT_EQ(p.liaison.HandShake, hXON) << cas;
            EcritParametres(p);
            const QByteArray ini = testenv::ReadFile(dossier + "/kovalt.ini");
            TRegistry reg;
            reg.OpenKey("Software\\Kovalt\\COM", false);
            for (const char* ligne : {"NUMBER=1", "Baud=9600", "Handshake=0"}) {
                EXPECT_TRUE(ini.contains(QByteArray(ligne) + "\r\n")) << cas << ' ' << ligne;
                const QList<QByteArray> cleValeur = QByteArray(ligne).split('=');
                EXPECT_EQ(reg.ReadString(cleValeur[0]), cleValeur[1]) << cas;
            }
        }
    }
    // The last values of each set are taken.
    Ini("[COM]\r\nNUMBER=65535\r\nBaud=57600\r\nHandshake=2\r\n");
    const TParametres p = LitParametres();
    EXPECT_EQ(p.numero, 65535);
    EXPECT_EQ(p.vitesse, 57600);
    EXPECT_EQ(p.liaison.HandShake, hNone);
}

// A name typed on Windows (one Windows-1252 line) in the shipped settings:
// saving changes no line but those whose value changed.
TEST_F(Parametres, SavingLeavesEveryOtherLineAsItWas)
{
    const QByteArray livre = testenv::ReadFile(KOVALT_SOURCE "/app/kovalt.ini");
    ASSERT_FALSE(livre.isEmpty());
    const QByteArray avant = livre + "[Voie1]\r\nNom=\xE9t\xE9\r\nSignif=\xFF\r\n";
    Ini(avant);
    TParametres p = LitParametres();
    EXPECT_EQ(p.noms[0], QStringLiteral("été"));
    EXPECT_EQ(p.signifs[0], QStringLiteral("ÿ"));
    p.noms[1] = QStringLiteral("Δt");
    EcritParametres(p);
    const QByteArray apres = testenv::ReadFile(dossier + "/kovalt.ini");
    EXPECT_TRUE(apres.startsWith(avant)) << apres.constData();
    EXPECT_TRUE(apres.contains("[Voie2]\r\nNom=\xCE\x94t\r\n"));
}

// A failed save never leaves half a file: the settings file is written in
// one go, or stays as it was.
TEST_F(Parametres, AFileWriteThatFailsLeavesTheOldFileWhole)
{
    const QByteArray avant = "[COM]\r\nNUMBER=2\r\n";
    Ini(avant);
    TParametres p;
    p.noms[3] = QString(200, u'x');
    {
        const TFileSizeLimit limite(100);
        EcritParametres(p);
    }
    EXPECT_EQ(testenv::ReadFile(dossier + "/kovalt.ini"), avant);
}

TEST_F(Parametres, RoundTripKeepsGreekNamesAndWritesIdn)
{
    TParametres p;
    p.numero = 5;
    p.vitesse = 57600;
    p.liaison.withCLS = true;
    p.liaison.HandShake = hDTR;
    p.noms = {QStringLiteral("φ"), QStringLiteral("Δt"), "", "U"};
    p.signifs = {QStringLiteral("déphasage"), "", "x", ""};
    EcritParametres(p);
    const TParametres q = LitParametres();
    EXPECT_EQ(q.numero, 5);
    EXPECT_EQ(q.vitesse, 57600);
    EXPECT_TRUE(q.liaison.withCLS);
    EXPECT_EQ(q.liaison.HandShake, 1);
    EXPECT_EQ(q.noms, p.noms);
    EXPECT_EQ(q.signifs, p.signifs);
    const QByteArray ini = testenv::ReadFile(dossier + "/kovalt.ini");
    EXPECT_TRUE(ini.contains("IDN=54\r\n"));
    EXPECT_TRUE(ini.contains("Nom=\xCF\x86\r\n")); // UTF-8
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Kovalt\\COM", false));
    EXPECT_EQ(reg.ReadString("IDN"), "54");
}

TEST_F(Parametres, AFileThatCannotBeWrittenStillLeavesTheRegistry)
{
    // A folder in place of the file: neither readable nor writable as a file,
    // whoever runs the test (permissions do not stop root).
    QDir().mkpath(dossier + "/kovalt.ini");
    TParametres p;
    p.numero = 4;
    p.vitesse = 38400;
    EcritParametres(p);
    QString illisible;
    const TParametres q = LitParametres(&illisible);
    // The file cannot be read: its phase ends and the registry's values stay.
    EXPECT_EQ(q.numero, 4);
    EXPECT_EQ(q.vitesse, 38400);
    // Whoever reads can say which file, and why: it is not missing.
    EXPECT_EQ(illisible, QStringLiteral("Lecture impossible du fichier %1 : %2")
                             .arg(dossier + "/kovalt.ini", SystemMessage(EISDIR)));
    QString rien = "?";
    QFile::remove(dossier + "/kovalt.ini");
    QDir().rmdir(dossier + "/kovalt.ini");
    LitParametres(&rien);
    EXPECT_EQ(rien, "?"); // a missing file is no failure
}

// Settings the disk will not take are not dropped without a word: the
// message names each store that failed, its file and the system's reason.
TEST_F(Parametres, SettingsThatCannotBeSavedSayWhereAndWhy)
{
    const QString ini = dossier + "/kovalt.ini";
    const QString entete = QStringLiteral("Les réglages n'ont pas pu être enregistrés :\n");
    TParametres p;
    p.noms[3] = QString(200, u'x');
    EXPECT_EQ(EcritParametres(p), QString());
    {
        const TFileSizeLimit plein(100); // a full disk, for root too
        EXPECT_TRUE(EcritParametres(p).startsWith(
            entete + QStringLiteral("Écriture impossible du fichier %1 : %2")
                         .arg(ini, SystemMessage(EFBIG))));
    }
    // Folders in place of both files: each store says why.
    QFile::remove(ini);
    QDir().mkpath(ini);
    QFile::remove(RegistryFilePath());
    QDir().mkpath(RegistryFilePath());
    p.signifs[3] = QStringLiteral("changé"); // a registry holding the same values is left alone
    EXPECT_EQ(EcritParametres(p), entete + QStringLiteral("Lecture impossible du fichier %1 : %2\n"
                                                          "Écriture impossible du registre %3 : %4")
                                               .arg(ini, SystemMessage(EISDIR), RegistryFilePath(),
                                                    SystemMessage(EISDIR)));
    QDir().rmdir(RegistryFilePath());
}
