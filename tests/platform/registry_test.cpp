/*
 * Checks that registry keys and values written through one TRegistry can be read through another
 * and end up in a file of the user's configuration folder. A write that the system refuses must
 * throw, with the file's path and the system's reason in the message.
 */
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <gtest/gtest.h>

#include "file_size_limit.h"
#include "platform/registry.h"
#include "platform/system_error.h"

namespace
{

TEST(Registry, ValuesSurviveInTheUsersConfigurationFolder)
{
    const QString name = QStringLiteral("Δφ canal « 1 »");
    {
        // This first object is gone before the second one reads, so the values cannot come from
        // its own members.
        TRegistry reg;
        EXPECT_FALSE(reg.OpenKey("Software\\Kovalt\\Voie1", false));
        EXPECT_TRUE(reg.OpenKey("Software\\Kovalt\\Voie1", true));
        EXPECT_FALSE(reg.ValueExists("Nom"));
        EXPECT_EQ(reg.ReadString("Nom"), "");
        reg.WriteString("Nom", name);
        // An empty value still exists. ReadString returns "" for it as for a missing one, so only
        // ValueExists tells them apart.
        reg.WriteString("Signif", "");
        reg.CloseKey();
    }
    TRegistry reg;
    EXPECT_TRUE(reg.KeyExists("Software\\Kovalt"));
    EXPECT_TRUE(reg.KeyExists("Software\\Kovalt\\Voie1"));
    EXPECT_FALSE(reg.KeyExists("Software\\Kovalt\\Voie2"));
    ASSERT_TRUE(reg.OpenKey("Software\\Kovalt\\Voie1", false));
    EXPECT_EQ(reg.ReadString("Nom"), name);
    EXPECT_TRUE(reg.ValueExists("Signif"));
    EXPECT_EQ(reg.ReadString("Signif"), "");
    EXPECT_FALSE(reg.ValueExists("Absent"));
    EXPECT_TRUE(
        QFile::exists(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      "/Kovalt/registry.conf"));
}

TEST(Registry, AWriteThatCannotReachTheDiskThrowsAndSaysWhy)
{
    TRegistry reg;
    // The key is opened before the size limit applies, so the failure tested is that of writing
    // the value.
    reg.OpenKey("Software\\Kovalt\\COM", true);
    const TFileSizeLimit full(4);
    try {
        reg.WriteString("Baud", QString(100, u'9'));
        ADD_FAILURE() << "written";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral("Écriture impossible du registre %1 : %2")
                      .arg(RegistryFilePath(), SystemMessage(EFBIG)));
    }
}

} // namespace
