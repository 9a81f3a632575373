/*
 * Checks how numbers are picked out of a stored text header by title and occurrence, and how the
 * trace origin is worked out from them. Each test fills the fixture's header, then reads it back.
 * A number that is absent or unreadable gives 0 as an integer and NaN as a real.
 */
#include <cmath>
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "link/header_fields.h"
#include "link/instrument_family.h"
#include "util/decimal_separator.h"

namespace
{

// The stored header and its readers, as the acquisition uses them.
struct EnTete : ::testing::Test {
    QByteArray h;
    // The leading :: is needed because the member's name hides the free function inside the
    // fixture.
    QByteArray ExtraitChampEnTete(const char* t, int n) { return ::ExtraitChampEnTete(h, t, n); }
    double ExtraitReelEnTete(const char* t, int n) { return ::ExtraitReelEnTete(h, t, n); }
    int ExtraitEntierEnTete(const char* t, int n) { return ::ExtraitEntierEnTete(h, t, n); }
};

} // namespace

TEST_F(EnTete, ReadsTheNumberAfterTheNthTitle)
{
    h = "TRAC:SCAL 1.000E-03,OFFS 512";
    EXPECT_EQ(ExtraitChampEnTete("SCAL", 1), "1.000E-03");
    EXPECT_EQ(ExtraitChampEnTete("OFFS", 1), "512");
    EXPECT_EQ(ExtraitChampEnTete("SIZE", 1), "");
    EXPECT_EQ(ExtraitChampEnTete("SCAL", 2), "");
    EXPECT_EQ(ExtraitEntierEnTete("OFFS", 1), 512);
    EXPECT_EQ(ExtraitEntierEnTete("SIZE", 1), 0);
    EXPECT_EQ(ExtraitEntierEnTete("SCAL", 1), 0); // not an integer
    // A comma separator must not change how the header's decimal point is read. The setting
    // outlives this call, so it is put back for the tests that follow.
    SetDecimalSeparator(u',');
    EXPECT_DOUBLE_EQ(ExtraitReelEnTete("SCAL", 1), 1e-3);
    SetDecimalSeparator(QChar());
    EXPECT_TRUE(std::isnan(ExtraitReelEnTete("OFFS", 2)));

    h = "\r\nSIZE 2500;SCAL 2E-6;SCAL 4.5E-7;OFFS 0;SIZE 256;\r\n";
    EXPECT_EQ(ExtraitEntierEnTete("SIZE", 1), 2500);
    EXPECT_EQ(ExtraitEntierEnTete("SIZE", 2), 256);
    EXPECT_DOUBLE_EQ(ExtraitReelEnTete("SCAL", 2), 4.5e-7);
    EXPECT_EQ(ExtraitEntierEnTete("OFFS", 1), 0);
}

TEST_F(EnTete, OriginOfBothFamilies)
{
    h = "SIZE 2500;SCAL 2E-6;SCAL 4.5E-7;OFFS 0;SIZE 256;";
    EXPECT_EQ(OrigineEnTete(h, FamilleDe(fOX)), 0);
    // This family adds half the second SIZE to OFFS: 393216 + 128 here, 100 + 128 below.
    EXPECT_EQ(OrigineEnTete(h, FamilleDe(fMTX)), 393344); // 0 stands for 393216
    h = "SIZE 2500;SCAL 2E-6;SCAL 4.5E-7;OFFS 100;SIZE 256;";
    EXPECT_EQ(OrigineEnTete(h, FamilleDe(fOX)), 100);
    EXPECT_EQ(OrigineEnTete(h, FamilleDe(fMTX)), 228);
    h = "SIZE 2500;SCAL 2E-6;SCAL 4.5E-7;OFFS 2147483647;SIZE 2147483647;";
    EXPECT_EQ(OrigineEnTete(h, FamilleDe(fMTX)), 2147483647LL + 1073741823); // no 32-bit wrap
}

TEST_F(EnTete, SurvivesRandomAndHugeHeaders)
{
    QRandomGenerator rng(99);
    for (int i = 0; i < 5000; ++i) {
        h = QByteArray(int(rng.bounded(200)), Qt::Uninitialized);
        for (char& c : h) c = char(rng.bounded(256));
        // Random bytes rarely spell a title, so one header in three gets one, possibly at its very
        // end, to reach the number parsing.
        if (i % 3 == 0) h.insert(int(rng.bounded(h.size() + 1)), "SCAL ");
        (void)ExtraitReelEnTete("SCAL", 1 + int(rng.bounded(3)));
        (void)ExtraitEntierEnTete("SCAL", 1);
    }
    // About a million nines overflow both types: the real must become NaN, not infinity.
    h = "SCAL " + QByteArray(1 << 20, '9');
    EXPECT_EQ(ExtraitEntierEnTete("SCAL", 1), 0);
    EXPECT_TRUE(std::isnan(ExtraitReelEnTete("SCAL", 1)));
}
