/*
 * Checks the helpers that end a path with a slash, look up the user's folders by number and create
 * the "Tracelia" folders in them. The tests work on real folders under the private home, so the
 * fixture clears its two before each of its tests.
 */
#include <gtest/gtest.h>

#include "support/test_env.h"
#include "util/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

TEST(AjouteSeparateur, EndsAPathWithOneSlash)
{
    // An empty path stays empty: a slash added to it would name the root.
    EXPECT_EQ(AjouteSeparateur(""), "");
    EXPECT_EQ(AjouteSeparateur("/"), "/");
    EXPECT_EQ(AjouteSeparateur("/home/kovalt/"), "/home/kovalt/");
    EXPECT_EQ(AjouteSeparateur("/home/kovalt"), "/home/kovalt/");
    EXPECT_EQ(AjouteSeparateur("Tracelia"), "Tracelia/");
}

TEST(DossierSpecial, GivesDocumentsAndApplicationDataOrLeavesTheResult)
{
    QString resultat = "inchangé";
    DossierSpecial(5, resultat);
    EXPECT_EQ(resultat, testenv::Home() + "/Documents/");
    DossierSpecial(26, resultat);
    EXPECT_EQ(resultat, testenv::Home() + "/.local/share/");
    // An unknown number leaves the variable as it was, so it still holds the folder of the call
    // before.
    DossierSpecial(7, resultat);
    EXPECT_EQ(resultat, testenv::Home() + "/.local/share/");
}

// The two folders of the private home, emptied before each test.
class CreeDossiersTraceliaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folders themselves go, not just their contents, so a test that needs one has to make
        // it.
        QDir(documents).removeRecursively();
        QDir(donnees).removeRecursively();
    }
    const QString documents = testenv::Home() + "/Documents";
    const QString donnees = testenv::Home() + "/.local/share";
};

TEST_F(CreeDossiersTraceliaTest, CreatesBothFolders)
{
    ASSERT_TRUE(QDir().mkpath(documents));
    ASSERT_TRUE(QDir().mkpath(donnees));
    CreeDossiersTracelia();
    EXPECT_TRUE(QFileInfo(documents + "/Tracelia").isDir());
    EXPECT_TRUE(QFileInfo(donnees + "/Tracelia").isDir());
}

TEST_F(CreeDossiersTraceliaTest, LeavesExistingFoldersAndMissingParentsAlone)
{
    // The application-data folder is reached through a link, and is kept as such.
    const QString ailleurs = testenv::FreshDir("ailleurs");
    // This file lies behind the link; finding its bytes intact afterwards shows that the target
    // was not emptied or replaced.
    const QString fichier = testenv::WriteFile(ailleurs + "/page.rw3", "garde");
    ASSERT_TRUE(QDir().mkpath(donnees));
    ASSERT_TRUE(QFile::link(ailleurs, donnees + "/Tracelia"));

    CreeDossiersTracelia();

    // isSymLink looks at the link itself, while isDir would follow it and also accept a real
    // folder put in its place.
    EXPECT_TRUE(QFileInfo(donnees + "/Tracelia").isSymLink());
    EXPECT_EQ(testenv::ReadFile(fichier), "garde");
    EXPECT_FALSE(QFileInfo::exists(documents));
}

} // namespace
