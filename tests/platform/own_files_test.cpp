/*
 * Checks where the program keeps its settings, registry and side files: beside itself in a
 * writable folder, in the user's configuration folder when installed or when its own folder is
 * read-only, or in an explicitly set folder, which wins over the others. Each test pretends to run
 * from a place by setting the program path, then queries the path functions and, in most cases,
 * seeds the files. That path and the settings folder outlive a test, so the fixture puts them
 * back.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/own_files.h"
#include "platform/registry.h"
#include "support/ordinary_user.h"
#include "support/test_env.h"
#include "util/program_path.h"

namespace
{

// The program placed in a folder of the test's own; the test main's place
// and the default settings folder come back afterwards.
struct Emplacement : ::testing::Test {
    // The user's folder must be absent at the start, because tests take its existence or its
    // content as evidence of what SeedOwnFiles did.
    Emplacement() { QDir(Utilisateur()).removeRecursively(); }
    ~Emplacement() override
    {
        SetSettingsFolder({});
        SetProgramFilePath(testenv::Home() + "/prog/kovalt");
    }
    // The program in racine + bin; its folder.
    QString Place(const QString& bin)
    {
        // Only the folder is created; no kovalt file is put in it, as the path alone is set.
        QDir().mkpath(racine + bin);
        SetProgramFilePath(racine + bin + "/kovalt");
        return racine + bin;
    }
    // An installed copy: usr/bin/kovalt and its shipped defaults.
    void Installe()
    {
        // The macro is a string literal joined to the "/" before it, giving a path relative to
        // bin. cleanPath folds any ".." in it, so the result can be compared as text with
        // ShippedDefaultsFolder.
        partage = QDir::cleanPath(Place("/usr/bin") + "/" KOVALT_SHARE_FROM_BIN);
        testenv::WriteFile(partage + "/kovalt.ini", "[COM]\r\nBaud=9600\r\n");
        testenv::WriteFile(partage + "/kovalt.KV", "[Voie1]\r\nActive=1\r\n");
        // A copy that kept its source's permissions would be read-only too, which the seeding test
        // checks for.
        QFile::setPermissions(partage + "/kovalt.ini", QFile::ReadOwner | QFile::ReadOther);
    }
    QString Utilisateur() const { return testenv::Home() + "/.config/Kovalt"; }

    QString racine = testenv::FreshDir("place");
    QString partage;
};

} // namespace

TEST_F(Emplacement, AProgramInAFolderTheUserCanWriteKeepsItsFilesNextToIt)
{
    const QString dossier = Place("/build/app");
    EXPECT_EQ(OwnFilesFolder(), dossier);
    EXPECT_EQ(SettingsFilePath(), dossier + "/kovalt.ini");
    EXPECT_EQ(OwnFilePath(".KV"), dossier + "/kovalt.KV");
    EXPECT_TRUE(ShippedDefaultsFolder().isEmpty());
    SeedOwnFiles();
    EXPECT_FALSE(QDir(Utilisateur()).exists());
}

TEST_F(Emplacement, AnInstalledProgramSeedsTheUsersFolderOnceAndNeverOverwritesIt)
{
    Installe();
    EXPECT_EQ(ShippedDefaultsFolder(), partage);
    EXPECT_EQ(UserConfigFolder(), Utilisateur());
    EXPECT_EQ(SettingsFilePath(), Utilisateur() + "/kovalt.ini");
    EXPECT_EQ(RegistryFilePath(), Utilisateur() + "/registry.conf");

    SeedOwnFiles();
    EXPECT_EQ(testenv::ReadFile(SettingsFilePath()), "[COM]\r\nBaud=9600\r\n");
    EXPECT_EQ(testenv::ReadFile(OwnFilePath(".KV")), "[Voie1]\r\nActive=1\r\n");
    // The package's read-only copy becomes the user's own, to change.
    EXPECT_TRUE(QFile::permissions(SettingsFilePath()) & QFile::WriteOwner);

    // One file is edited, the other deleted, and the shipped .KV changed. The second seeding must
    // keep Baud=57600 yet bring in Voie2, which shows that the decision is made per file and not
    // once for the folder.
    testenv::WriteFile(SettingsFilePath(), "[COM]\r\nBaud=57600\r\n");
    QFile::remove(OwnFilePath(".KV"));
    testenv::WriteFile(partage + "/kovalt.KV", "[Voie2]\r\nActive=1\r\n");
    SeedOwnFiles();
    EXPECT_EQ(testenv::ReadFile(SettingsFilePath()), "[COM]\r\nBaud=57600\r\n");
    EXPECT_EQ(testenv::ReadFile(OwnFilePath(".KV")), "[Voie2]\r\nActive=1\r\n");
    // Nothing is ever written next to an installed program, even where it could be.
    EXPECT_EQ(QDir(racine + "/usr/bin").entryList(QDir::Files), QStringList{});
}

TEST_F(Emplacement, AProgramInAFolderTheUserCannotWriteUsesTheUsersFolder)
{
    const QString dossier = Place("/opt/kovalt");
    QFile::setPermissions(dossier,
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QString choisi;
    {
        // Permission bits do not hold back root, so the folder is asked for while this object is
        // alive. The answer is kept in choisi and checked once the permissions are back.
        TUtilisateurOrdinaire utilisateur;
        ASSERT_TRUE(utilisateur.Ordinaire());
        choisi = OwnFilesFolder();
    }
    QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(choisi, Utilisateur());
}

TEST_F(Emplacement, ASettingsFolderHoldsEveryFileOfTheRunAndIsSeeded)
{
    // The reglages subfolder is not created here. It must exist after SeedOwnFiles even though a
    // program in /build/app has no shipped defaults to copy.
    const QString reglages = testenv::FreshDir("demo") + "/reglages";
    Place("/build/app");
    SetSettingsFolder(reglages);
    EXPECT_EQ(SettingsFilePath(), reglages + "/kovalt.ini");
    EXPECT_EQ(RegistryFilePath(), reglages + "/registry.conf");
    SeedOwnFiles();
    EXPECT_TRUE(QDir(reglages).exists());

    // The program moves to an installed layout and so gains defaults, while the settings folder
    // stays in force: they must land in reglages and not in the user's folder.
    Installe();
    SeedOwnFiles();
    EXPECT_EQ(testenv::ReadFile(reglages + "/kovalt.ini"), "[COM]\r\nBaud=9600\r\n");
    EXPECT_FALSE(QDir(Utilisateur()).exists());
}
