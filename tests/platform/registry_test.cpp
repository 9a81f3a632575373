#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "file_size_limit.h"
#include "platform/registry.h"

namespace
{

TEST(Registry, ValuesSurviveInTheUsersConfigurationFolder)
{
    const QString name = QStringLiteral("Δφ canal « 1 »");
    {
        TRegistry reg;
        EXPECT_FALSE(reg.OpenKey("Software\\Kovalt\\Voie1", false));
        EXPECT_TRUE(reg.OpenKey("Software\\Kovalt\\Voie1", true));
        EXPECT_FALSE(reg.ValueExists("Nom"));
        EXPECT_EQ(reg.ReadString("Nom"), "");
        reg.WriteString("Nom", name);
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

TEST(Registry, AWriteThatCannotReachTheDiskThrows)
{
    TRegistry reg;
    reg.OpenKey("Software\\Kovalt\\COM", true);
    const TFileSizeLimit full(4);
    EXPECT_THROW(reg.WriteString("Baud", QString(100, u'9')), ERegistryException);
}

} // namespace
