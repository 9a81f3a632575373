#include <QFile>
#include <gtest/gtest.h>

#include "file_size_limit.h"
#include "platform/ini_file.h"
#include "support/test_env.h"

namespace
{

QString IniWith(const QByteArray& bytes)
{
    return testenv::WriteFile(testenv::FreshDir("ini") + "/k.ini", bytes);
}

TEST(IniFile, ReadsLikeTheWindowsProfileFunctions)
{
    const TIniFile ini(IniWith("Key=outside\r\n"
                               " [ Com ] \r\n"
                               "  Baud = 19200\r\n"
                               "baud=9600\r\n"
                               "Nom=a=b ; not a comment\r\n"
                               "note without equals\r\n"
                               "Sign=-12\r\n"
                               "Plus=+7\r\n"
                               "Bad=12x\r\n"
                               "Hex=0x10\r\n"
                               "Empty=\r\n"
                               "[OTHER]\n"
                               "Baud=1\n"
                               "[com]\r\n"
                               "Late=1\r\n"));
    EXPECT_EQ(ini.ReadString("COM", "BAUD", "?"), " 19200"); // first match, value verbatim
    EXPECT_EQ(ini.ReadString("com", "nom", "?"), "a=b ; not a comment");
    EXPECT_EQ(ini.ReadString("com", "Empty", "?"), "");
    EXPECT_EQ(ini.ReadString("com", "Late", "?"), "?"); // the first [com] is the section
    EXPECT_EQ(ini.ReadString("com", "Key", "?"), "?");
    EXPECT_EQ(ini.ReadString("Other", "Baud", "?"), "1");
    EXPECT_EQ(ini.ReadString("Missing", "Baud", "?"), "?");

    const struct {
        const char* key;
        int asInteger;
        bool asBool;
    } numbers[] = {{"Baud", 19200, true}, {"Sign", -12, true}, {"Plus", 7, true},  {"Bad", 5, true},
                   {"Hex", 5, true},      {"Empty", 5, true},  {"Absent", 5, true}};
    for (const auto& c : numbers) {
        EXPECT_EQ(ini.ReadInteger("COM", c.key, 5), c.asInteger) << c.key;
        EXPECT_EQ(ini.ReadBool("COM", c.key, true), c.asBool) << c.key;
    }
    EXPECT_FALSE(TIniFile(IniWith("[a]\nZero=0\n")).ReadBool("a", "zero", true));

    EXPECT_EQ(ini.ReadSection("COM"),
              (QStringList{"Baud", "baud", "Nom", "Sign", "Plus", "Bad", "Hex", "Empty"}));
    EXPECT_TRUE(ini.SectionExists("other"));
    EXPECT_FALSE(ini.SectionExists("Missing"));
}

TEST(IniFile, WritesReplaceInPlaceAppendToTheSectionAndCreateTheFile)
{
    const QString path = testenv::FreshDir("ini") + "/new.ini";
    {
        TIniFile ini(path);
        EXPECT_FALSE(QFile::exists(path));
        ini.WriteInteger("COM", "NUMBER", 3);
        ini.WriteBool("COM", "CLS", true);
        ini.WriteString("Voie1", "Nom", "V1");
        ini.WriteInteger("com", "number", 4); // replaces, keeps the spelling
        ini.WriteString("COM", "Baud", "9600");
        ini.WriteString("Voie1", "Signif", "line\r\nInjected=1");
        EXPECT_EQ(ini.ReadInteger("COM", "NUMBER", 0), 4);
    }
    EXPECT_EQ(testenv::ReadFile(path), "[COM]\r\nNUMBER=4\r\nCLS=1\r\nBaud=9600\r\n"
                                       "[Voie1]\r\nNom=V1\r\nSignif=line  Injected=1\r\n");

    // A key added to a section goes before the blank line that ends it.
    testenv::WriteFile(path, "[a]\nx = 1\n\n[b]\ny=2\n");
    TIniFile ini(path);
    ini.WriteString("A", "z", "3");
    ini.WriteString("a", "X", "9");
    EXPECT_EQ(testenv::ReadFile(path), "[a]\r\nx =9\r\nz=3\r\n\r\n[b]\r\ny=2\r\n");
}

TEST(IniFile, ReadsUtf8OrWindows1252AndWritesTheChosenEncoding)
{
    const QString greek = QStringLiteral("Δφ phase é");
    const QString path = IniWith("\xEF\xBB\xBF[Voie1]\r\nNom=" + greek.toUtf8() + "\r\n");
    EXPECT_EQ(TIniFile(path).ReadString("voie1", "nom", ""), greek);
    TIniFile(path).WriteString("Voie2", "Nom", greek);
    EXPECT_EQ(TIniFile(path).ReadString("Voie2", "Nom", ""), greek);
    EXPECT_TRUE(testenv::ReadFile(path).contains(greek.toUtf8()));

    const QString old = IniWith("[Voie0]\r\nNom=fr\xE9quence\r\nNum\xE9ro=2\r\n");
    TIniFile kv(old, TIniEncoding::Cp1252);
    EXPECT_EQ(kv.ReadString("Voie0", "Nom", ""), QStringLiteral("fréquence"));
    EXPECT_EQ(kv.ReadInteger("Voie0", QStringLiteral("NUMÉRO"), 0), 2);
    kv.WriteString("Voie0", "Unite", QStringLiteral("°φ"));
    EXPECT_EQ(testenv::ReadFile(old),
              "[Voie0]\r\nNom=fr\xE9quence\r\nNum\xE9ro=2\r\nUnite=\xB0?\r\n");
}

TEST(IniFile, AFailedWriteThrowsAndKeepsTheOldFile)
{
    const QByteArray before = "[COM]\r\nNUMBER=1\r\n";
    const QString path = IniWith(before);
    TIniFile ini(path);
    {
        const TFileSizeLimit full(8);
        EXPECT_THROW(ini.WriteString("COM", "Baud", "19200"), EIniFileException);
    }
    EXPECT_EQ(testenv::ReadFile(path), before);
    EXPECT_EQ(ini.ReadString("COM", "Baud", "?"), "?"); // memory matches the disk

    // A file that is there but cannot be read must not be overwritten blind.
    EXPECT_THROW(TIniFile(testenv::FreshDir("a-folder")), EIniFileException);
}

} // namespace
