#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "app/settings_store.h"
#include "platform/registry.h"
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
    EXPECT_FALSE(p.withCLS);
    EXPECT_EQ(p.handshake, 0);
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
    EXPECT_EQ(p.numero, 1);      // only in the registry: the file's default wins
    EXPECT_EQ(p.vitesse, 19200); // only in the registry: kept
    EXPECT_TRUE(p.withCLS);      // only in the registry: kept
    EXPECT_EQ(p.handshake, 1);   // in both: the file wins
    EXPECT_EQ(p.noms[0], "V1");  // a name only in the registry is overwritten
    EXPECT_EQ(p.noms[1], "");    // an empty entry stays empty
}

TEST_F(Parametres, MalformedIntegersReadAsTheirDefaults)
{
    Registre("COM", "Baud", "rapide");
    Ini("[COM]\r\nNUMBER=x2\r\nBaud=38400\r\nHandshake=0x1\r\n");
    const TParametres p = LitParametres();
    EXPECT_EQ(p.numero, 1);
    EXPECT_EQ(p.vitesse, 38400);
    EXPECT_EQ(p.handshake, 0);
}

TEST_F(Parametres, RoundTripKeepsGreekNamesAndWritesIdn)
{
    TParametres p;
    p.numero = 5;
    p.vitesse = 57600;
    p.withCLS = true;
    p.handshake = 1;
    p.noms = {QStringLiteral("φ"), QStringLiteral("Δt"), "", "U"};
    p.signifs = {QStringLiteral("déphasage"), "", "x", ""};
    EcritParametres(p);
    const TParametres q = LitParametres();
    EXPECT_EQ(q.numero, 5);
    EXPECT_EQ(q.vitesse, 57600);
    EXPECT_TRUE(q.withCLS);
    EXPECT_EQ(q.handshake, 1);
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
    const TParametres q = LitParametres();
    // The file cannot be read: its phase ends and the registry's values stay.
    EXPECT_EQ(q.numero, 4);
    EXPECT_EQ(q.vitesse, 38400);
}
