#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "file_size_limit.h"
#include "platform/atomic_file.h"
#include "support/test_env.h"

namespace
{

mode_t Mode(const QString& path)
{
    struct stat s {
    };
    ::stat(QFile::encodeName(path).constData(), &s);
    return s.st_mode & 07777;
}

TEST(AtomicFile, ReplacesTheTargetOfALinkAndKeepsTheModeOfWhatItReplaces)
{
    const QString dossier = testenv::FreshDir(QStringLiteral("atomique"));
    const QString neuf = dossier + QStringLiteral("/neuf.txt");
    const mode_t masque = ::umask(022);
    EXPECT_TRUE(WriteFileAtomically(neuf, "un"));
    ::umask(masque);
    EXPECT_EQ(testenv::ReadFile(neuf), "un");
    EXPECT_EQ(Mode(neuf), 0644u);

    ::chmod(QFile::encodeName(neuf).constData(), 0640);
    EXPECT_TRUE(WriteFileAtomically(neuf, "deux"));
    EXPECT_EQ(testenv::ReadFile(neuf), "deux");
    EXPECT_EQ(Mode(neuf), 0640u);

    const QString lien = dossier + QStringLiteral("/lien.txt");
    ASSERT_TRUE(QFile::link(neuf, lien));
    EXPECT_TRUE(WriteFileAtomically(lien, "trois"));
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    EXPECT_EQ(testenv::ReadFile(neuf), "trois");
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files | QDir::System).size(), 2);
}

TEST(AtomicFile, AFailureLeavesTheOldFileAndNoTemporaryAndSaysWhy)
{
    const QString dossier = testenv::FreshDir(QStringLiteral("plein"));
    const QString chemin = dossier + QStringLiteral("/f.txt");
    testenv::WriteFile(chemin, "ancien");
    QString raison;
    {
        const TFileSizeLimit plein(4);
        EXPECT_FALSE(WriteFileAtomically(chemin, "beaucoup trop long", &raison));
    }
    EXPECT_FALSE(raison.isEmpty());
    EXPECT_EQ(testenv::ReadFile(chemin), "ancien");
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files), QStringList{"f.txt"});
}

} // namespace
