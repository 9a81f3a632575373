#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "file_size_limit.h"
#include "platform/ini_file.h"
#include "platform/system_error.h"
#include "support/ordinary_user.h"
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
                               "Cmd = FREQ \t\r\n"
                               "Quoted = \"FREQ\" \r\n"
                               "Single='a b'\r\n"
                               "Inner=\" a \"\r\n"
                               "Twice=\"\"x\"\"\r\n"
                               "Unpaired=\"x'\r\n"
                               "Lone=\"\r\n"
                               "Int=\" 42 \"\r\n"
                               "[OTHER]\n"
                               "Baud=1\n"
                               "[com]\r\n"
                               "Late=1\r\n"));
    EXPECT_EQ(ini.ReadString("COM", "BAUD", "?"), "19200"); // first match
    EXPECT_EQ(ini.ReadString("com", "nom", "?"), "a=b ; not a comment");
    EXPECT_EQ(ini.ReadString("com", "Empty", "?"), "");
    // Blanks around a value go, then one pair of enclosing quotes.
    const std::pair<const char*, const char*> values[] = {
        {"Cmd", "FREQ"},    {"Quoted", "FREQ"},   {"Single", "a b"}, {"Inner", " a "},
        {"Twice", "\"x\""}, {"Unpaired", "\"x'"}, {"Lone", "\""},
    };
    for (const auto& [key, value] : values) EXPECT_EQ(ini.ReadString("COM", key, "?"), value);
    EXPECT_EQ(ini.ReadString("com", "Late", "?"), "?"); // the first [com] is the section
    EXPECT_EQ(ini.ReadString("com", "Key", "?"), "?");
    EXPECT_EQ(ini.ReadString("Other", "Baud", "?"), "1");
    EXPECT_EQ(ini.ReadString("Missing", "Baud", "?"), "?");

    const struct {
        const char* key;
        int asInteger;
        bool asBool;
    } numbers[] = {{"Baud", 19200, true}, {"Sign", -12, true}, {"Plus", 7, true},
                   {"Bad", 5, true},      {"Hex", 5, true},    {"Empty", 5, true},
                   {"Absent", 5, true},   {"Int", 42, true}};
    for (const auto& c : numbers) {
        EXPECT_EQ(ini.ReadInteger("COM", c.key, 5), c.asInteger) << c.key;
        EXPECT_EQ(ini.ReadBool("COM", c.key, true), c.asBool) << c.key;
    }
    EXPECT_FALSE(TIniFile(IniWith("[a]\nZero=0\n")).ReadBool("a", "zero", true));

    EXPECT_EQ(ini.ReadSection("COM"),
              (QStringList{"Baud", "baud", "Nom", "Sign", "Plus", "Bad", "Hex", "Empty", "Cmd",
                           "Quoted", "Single", "Inner", "Twice", "Unpaired", "Lone", "Int"}));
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

    // A key added to a section goes before the blank line that ends it;
    // lines not written keep their bytes, line ends included.
    testenv::WriteFile(path, "[a]\nx = 1\n\n[b]\ny=2");
    TIniFile ini(path);
    ini.WriteString("A", "z", "3");
    ini.WriteString("a", "X", "9");
    ini.WriteString("c", "w", "4");
    EXPECT_EQ(testenv::ReadFile(path), "[a]\nx =9\r\nz=3\r\n\n[b]\ny=2\r\n[c]\r\nw=4\r\n");
}

TEST(IniFile, ValuesReadingWouldChangeAreQuotedAndEqualValuesLeaveTheLine)
{
    const QString path = IniWith("[v]\r\nSame = \"x\" \r\n");
    const QString values[] = {" V1 ", "\"q\"", "'s'", "", "\"", "a \"b\" c", "\t"};
    {
        TIniFile ini(path);
        for (int i = 0; i < int(std::size(values)); ++i)
            ini.WriteString("v", QStringLiteral("k%1").arg(i), values[i]);
        ini.WriteString("v", "same", "x");
    }
    const TIniFile ini(path);
    for (int i = 0; i < int(std::size(values)); ++i)
        EXPECT_EQ(ini.ReadString("v", QStringLiteral("k%1").arg(i), "?"), values[i]) << i;
    const QByteArray bytes = testenv::ReadFile(path);
    EXPECT_TRUE(bytes.startsWith("[v]\r\nSame = \"x\" \r\n")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("k0=\" V1 \"\r\nk1=\"\"q\"\"\r\n")) << bytes.constData();
}

// One stray byte of a file made on Windows touches its own line only, and
// no line the program did not change is rewritten.
TEST(IniFile, EachLineKeepsItsOwnEncodingAndItsBytes)
{
    const QByteArray avant = "\xEF\xBB\xBF[Mesure]\r\n"
                             "Signif=Fr\xC3\xA9quence\r\n"
                             "Nom=\xCF\x86\r\n"
                             "[Voie1]\r\n"
                             "Nom=\xE9t\xE9\r\n"
                             "Signif=\xFF\r\n";
    const QString path = IniWith(avant);
    {
        TIniFile ini(path);
        EXPECT_EQ(ini.ReadString("Mesure", "Signif", "?"), QStringLiteral("Fréquence"));
        EXPECT_EQ(ini.ReadString("Mesure", "Nom", "?"), QStringLiteral("φ"));
        EXPECT_EQ(ini.ReadString("Voie1", "Nom", "?"), QStringLiteral("été"));
        EXPECT_EQ(ini.ReadString("Voie1", "Signif", "?"), QStringLiteral("ÿ"));
        ini.WriteString("Voie1", "Nom", QStringLiteral("été")); // unchanged: kept as it was
        ini.WriteString("Voie2", "Nom", QStringLiteral("Δt"));
    }
    EXPECT_EQ(testenv::ReadFile(path), avant + "[Voie2]\r\nNom=\xCE\x94t\r\n");
    TIniFile(path).WriteString("Voie1", "Nom", QStringLiteral("ét"));
    const QByteArray apres = testenv::ReadFile(path);
    EXPECT_TRUE(apres.contains("Signif=Fr\xC3\xA9quence\r\nNom=\xCF\x86\r\n[Voie1]\r\n"
                               "Nom=\xC3\xA9t\r\nSignif=\xFF\r\n"))
        << apres.constData();
}

TEST(IniFile, ABatchWritesTheFileOnceAtCommit)
{
    const QByteArray before = "[COM]\r\nNUMBER=1\r\n";
    const QString path = IniWith(before);
    TIniFile ini(path);
    {
        TIniBatch lot(ini);
        ini.WriteInteger("COM", "NUMBER", 2);
        ini.WriteString("Voie1", "Nom", "U");
        EXPECT_EQ(ini.ReadInteger("COM", "NUMBER", 0), 2); // seen at once...
        EXPECT_EQ(testenv::ReadFile(path), before);        // ...written at the end
        lot.Commit();
    }
    EXPECT_EQ(testenv::ReadFile(path), "[COM]\r\nNUMBER=2\r\n[Voie1]\r\nNom=U\r\n");

    const QByteArray written = testenv::ReadFile(path);
    { // Not committed: nothing reaches the disk and the object forgets.
        TIniBatch lot(ini);
        ini.WriteInteger("COM", "NUMBER", 3);
    }
    EXPECT_EQ(ini.ReadInteger("COM", "NUMBER", 0), 2);
    { // A commit that fails leaves the old file whole, and the object with it.
        TIniBatch lot(ini);
        ini.WriteString("COM", "Baud", QString(100, u'9'));
        const TFileSizeLimit full(written.size() + 8);
        EXPECT_THROW(lot.Commit(), EIniFileException);
    }
    EXPECT_EQ(testenv::ReadFile(path), written);
    EXPECT_EQ(ini.ReadString("COM", "Baud", "?"), "?");
}

// A line is a key, a section or neither by its first character beyond the
// blanks, whatever its bytes: a NUL counts for nothing, a no-break space (in
// either encoding) is a blank, a '=' first or none makes no key.
TEST(IniFile, LinesAreToldApartAlikeWhateverTheirFirstBytes)
{
    const TIniFile ini(IniWith("[s]\r\n"
                               " \t a = 1\r\n" +
                               QByteArray("\0b=2\r\n", 6) +
                               "=3\r\n"
                               "  =4\r\n"
                               "\xA0"
                               "c=5\r\n"
                               "\xC2\xA0"
                               "d=6\r\n"
                               "e\r\n"
                               "f=7=8\r\n"
                               " \xE9t\xE9=9\r\n"
                               "\t[ t ]\r\n"
                               "g=10\r\n"));
    EXPECT_EQ(ini.ReadSection("s"), (QStringList{"a", "b", "c", "d", "f", QStringLiteral("été")}));
    EXPECT_EQ(ini.ReadString("s", "a", ""), "1");
    EXPECT_EQ(ini.ReadString("s", "b", ""), "2");
    EXPECT_EQ(ini.ReadString("s", "c", ""), "5");
    EXPECT_EQ(ini.ReadString("s", "d", ""), "6");
    EXPECT_EQ(ini.ReadString("s", "f", ""), "7=8");
    EXPECT_EQ(ini.ReadString("s", QStringLiteral("été"), ""), "9");
    EXPECT_EQ(ini.ReadSection("t"), QStringList{"g"});
}

// A batch left without its write takes back every change it made, in any
// order and mix, so the object reads and writes on as the disk holds it.
TEST(IniFile, ABatchNotWrittenTakesBackEveryChange)
{
    const QByteArray avant = "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n";
    const QString path = IniWith(avant);
    TIniFile ini(path);
    {
        TIniBatch lot(ini);
        ini.WriteString("a", "x", "10");
        ini.WriteString("a", "z", "3"); // inserted before [b]
        ini.WriteString("c", "w", "4"); // a new section
        ini.WriteString("a", "z", "30");
        ini.WriteString("b", "y", "20");
        ini.WriteString("a", "x", "100");
        EXPECT_EQ(ini.ReadSection("a"), (QStringList{"x", "z"}));
    }
    EXPECT_EQ(ini.ReadSection("a"), QStringList{"x"});
    EXPECT_EQ(ini.ReadString("a", "x", ""), "1");
    EXPECT_EQ(ini.ReadString("b", "y", ""), "2");
    EXPECT_FALSE(ini.SectionExists("c"));
    ini.WriteString("b", "v", "5");
    EXPECT_EQ(testenv::ReadFile(path), avant + "v=5\r\n");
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

// The profile functions see a NUL byte nowhere: a header or a key that holds
// one is still found, writing to its section adds no second header, and the
// line keeps its bytes.
TEST(IniFile, ANulByteHidesNoSectionNorKeyAndStaysInItsLine)
{
    using namespace Qt::Literals::StringLiterals;
    const QByteArray ajout = "Nom=U\r\n";
    const struct {
        const char* cas;
        QByteArray avant, apres;
    } table[] = {
        {"in a header", "[Voie2\0]\r\nActive=1\r\n"_ba, {}},
        {"before a name", "[\0Voie2]\r\nActive=1\r\n"_ba, {}},
        {"in a key", "[Voie2]\r\nAct\0ive=1\r\n"_ba, {}},
        {"in a value", "[Voie2]\r\nActive=1\0\r\n"_ba, {}},
        {"in a Windows-1252 line", "[Voie2\0\xE9]\r\nActive=1\r\n[Voie2]\r\nActive=0\r\n"_ba,
         "[Voie2\0\xE9]\r\nActive=1\r\nNom=U\r\n[Voie2]\r\nActive=0\r\n"_ba},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.cas);
        const QString path = IniWith(c.avant);
        const QString section = c.avant.contains('\xE9') ? u"Voie2é"_s : u"Voie2"_s;
        {
            TIniFile ini(path, TIniEncoding::Cp1252);
            EXPECT_EQ(ini.ReadString(section, "Active", "?"), "1");
            EXPECT_EQ(ini.ReadSection(section), QStringList{"Active"});
            ini.WriteString(section, "Active", "1");
            ini.WriteString(section, "Nom", "U");
        }
        EXPECT_EQ(testenv::ReadFile(path).toHex(' '),
                  (c.apres.isEmpty() ? c.avant + ajout : c.apres).toHex(' '));
    }
    // Nor can a writer put one in: what it writes reads back as given.
    const QString path = IniWith({});
    TIniFile(path).WriteString(u"Voie3\0"_s, u"N\0om"_s, u"x\0y"_s);
    TIniFile(path).WriteString(u"Voie3"_s, u"Nom"_s, u"xy"_s);
    EXPECT_EQ(testenv::ReadFile(path), "[Voie3]\r\nNom=xy\r\n");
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

// A file that is there but cannot be read is named, with the system's
// reason: it is not a missing one. Root passes over file modes, so the test
// reads with an ordinary user's file access, in a folder that user may enter.
TEST(IniFile, AFileThatCannotBeReadIsNamedWithTheSystemsReason)
{
    const struct {
        const char* cas;
        std::function<QString(const QString& dossier)> prepare;
        int erreur;
    } table[] = {
        {"a folder of that name",
         [](const QString& d) {
             QDir().mkpath(d + "/kovalt.ini");
             return d + "/kovalt.ini";
         },
         EISDIR},
        {"no permission",
         [](const QString& d) {
             const QString f = testenv::WriteFile(d + "/kovalt.ini", "[COM]\r\nNUMBER=7\r\n");
             QFile::setPermissions(f, {});
             return f;
         },
         EACCES},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.cas);
        const QTemporaryDir dossier(QDir::tempPath() + "/kovalt-illisible-XXXXXX");
        QFile::setPermissions(dossier.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ExeGroup |
                                                  QFile::ExeOther);
        const QString path = c.prepare(dossier.path());
        const TUtilisateurOrdinaire utilisateur;
        ASSERT_TRUE(utilisateur.Ordinaire());
        try {
            const TIniFile ini(path);
            ADD_FAILURE() << "read";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(QString::fromStdString(e.what()),
                      QStringLiteral("Lecture impossible du fichier %1 : %2")
                          .arg(path, SystemMessage(c.erreur)));
        }
    }
}

} // namespace
