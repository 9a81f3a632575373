/*
 * Checks the conversion between Qt text and Windows-1252 bytes, then the replacing and reading of
 * a path's extension.
 */
#include <gtest/gtest.h>

#include "util/cp1252.h"
#include "util/program_path.h"

TEST(Cp1252, RoundTripsThePageAndReplacesTheRest)
{
    const QString text = QStringLiteral("£ °µ€…éè");
    const QByteArray bytes = ToCp1252(text);
    // The euro sign and the ellipsis sit at 0x80 and 0x85, where Latin-1 has control codes, so a
    // plain Latin-1 conversion would fail here.
    EXPECT_EQ(bytes, QByteArray("\xA3 \xB0\xB5\x80\x85\xE9\xE8"));
    EXPECT_EQ(FromCp1252(bytes), text);
    EXPECT_EQ(ToCp1252(QStringLiteral("φ\U0001F600x")), QByteArray("??x"));
    EXPECT_EQ(FromCp1252("\x81\x9D"), QString(QChar(0x81)) + QChar(0x9D));
}

TEST(ProgramPath, ChangesOnlyTheFileNameExtension)
{
    EXPECT_EQ(ChangeExtension("/opt/kovalt", ".ini"), "/opt/kovalt.ini");
    EXPECT_EQ(ChangeExtension("/opt/kovalt.bin", ".ini"), "/opt/kovalt.ini");
    // A dot in a folder's name starts no extension.
    EXPECT_EQ(ChangeExtension("/opt.d/kovalt", ".KV"), "/opt.d/kovalt.KV");
    EXPECT_EQ(ChangeExtension("x.txt", ".KV"), "x.KV");
    EXPECT_EQ(FileExtension("/a.d/x.Rw3"), ".Rw3");
    EXPECT_EQ(FileExtension("/a.d/x.rw3.bak"), ".bak");
    EXPECT_EQ(FileExtension("/a.d/kovalt"), "");
}
