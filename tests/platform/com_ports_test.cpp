/*
 * Checks the mapping between COM numbers and device paths in both directions, under the defaults,
 * the settings file and explicit tables. The settings file and the process's table outlast a test,
 * so the test that sets them also clears them; the defaults test needs both absent.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "platform/com_ports.h"
#include "platform/own_files.h"
#include "support/test_env.h"

namespace
{

TEST(ComPorts, NumbersMapToTheUsualDevices)
{
    // Both ends of each range: 1-4 give ttyS(n-1), 5-20 ttyUSB(n-5), 21-36 ttyACM(n-21), so 20
    // gives ttyUSB15. Numbers outside give an empty path.
    const struct {
        int n;
        const char* path;
    } cases[] = {{0, ""},
                 {1, "/dev/ttyS0"},
                 {4, "/dev/ttyS3"},
                 {5, "/dev/ttyUSB0"},
                 {20, "/dev/ttyUSB15"},
                 {21, "/dev/ttyACM0"},
                 {36, "/dev/ttyACM15"},
                 {37, ""},
                 {-1, ""}};
    for (const auto& c : cases) EXPECT_EQ(ComDevicePath(c.n), c.path) << "COM" << c.n;
}

TEST(ComPorts, TheSettingsFileAndTheTestTableOverrideTheDefaults)
{
    testenv::WriteFile(SettingsFilePath(),
                       "[COM]\r\nNUMBER=7\r\n[ports]\r\n com7 = /dev/ttyUSB3 \r\n"
                       "COM2=\r\n");
    EXPECT_EQ(ComDevicePath(7), "/dev/ttyUSB3");
    EXPECT_EQ(ComDevicePath(2), "/dev/ttyS1"); // a blank entry keeps the default
    EXPECT_EQ(ComDevicePath(3), "/dev/ttyS2");
    EXPECT_EQ(ComNumberOfDevice("/dev/ttyUSB3", 50), 7); // not COM8, its default owner
    // The second argument is the highest number searched: ttyACM1 is 21+1 = 22, found up to 50 but
    // not up to 21, and 0 means none.
    EXPECT_EQ(ComNumberOfDevice("/dev/ttyACM1", 50), 22);
    EXPECT_EQ(ComNumberOfDevice("/dev/ttyACM1", 21), 0);
    EXPECT_EQ(ComNumberOfDevice("/dev/pts/9", 50), 0);

    const TComPortTable table({{3, "/dev/pts/9"}});
    EXPECT_EQ(table.DevicePath(3), "/dev/pts/9");
    // A table hides both the settings entry for 7 and the default for 1.
    EXPECT_EQ(table.DevicePath(7), "");
    EXPECT_EQ(table.DevicePath(1), "");
    EXPECT_EQ(table.NumberOfDevice("/dev/pts/9", 50), 3);
    // The process's table, which tests that start the whole program set.
    SetComPortTable({{3, "/dev/pts/9"}});
    EXPECT_EQ(ComDevicePath(7), "");
    ClearComPortTable();
    // The settings entry is back, not the default ttyUSB2, so the file must still exist here.
    EXPECT_EQ(ComDevicePath(7), "/dev/ttyUSB3");
    QFile::remove(SettingsFilePath());
}

// A port is named by its number, unless it was given by its path.
TEST(ComPorts, NamesAPortByItsNumberOrByThePathItWasGiven)
{
    const TComPortTable numeros({{7, "/dev/ttyUSB2"}});
    EXPECT_EQ(numeros.Name(7), "COM7");
    EXPECT_EQ(numeros.Label(7), "COM7 (/dev/ttyUSB2)");
    EXPECT_EQ(numeros.Label(99), "COM99");
    const TComPortTable chemin = TComPortTable::ByPath(1, "/dev/pts/3");
    EXPECT_EQ(chemin.DevicePath(1), "/dev/pts/3");
    EXPECT_EQ(chemin.DevicePath(7), "");
    EXPECT_EQ(chemin.Name(1), "/dev/pts/3");
    EXPECT_EQ(chemin.Label(1), "/dev/pts/3");
    // Same number and path as above: how the table was built decides the name.
    EXPECT_EQ(TComPortTable({{1, "/dev/pts/3"}}).Name(1), "COM1");
}

} // namespace
