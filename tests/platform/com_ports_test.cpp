#include <QFile>
#include <gtest/gtest.h>

#include "platform/com_ports.h"
#include "platform/own_files.h"
#include "support/test_env.h"

namespace
{

TEST(ComPorts, NumbersMapToTheUsualDevices)
{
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
    EXPECT_EQ(ComNumberOfDevice("/dev/ttyACM1", 50), 22);
    EXPECT_EQ(ComNumberOfDevice("/dev/ttyACM1", 21), 0);
    EXPECT_EQ(ComNumberOfDevice("/dev/pts/9", 50), 0);

    SetComPortTable({{3, "/dev/pts/9"}});
    EXPECT_EQ(ComDevicePath(3), "/dev/pts/9");
    EXPECT_EQ(ComDevicePath(7), "");
    EXPECT_EQ(ComDevicePath(1), "");
    EXPECT_EQ(ComNumberOfDevice("/dev/pts/9", 50), 3);
    ClearComPortTable();
    EXPECT_EQ(ComDevicePath(7), "/dev/ttyUSB3");
    QFile::remove(SettingsFilePath());
}

// A port is named by its number, unless it was given by its path.
TEST(ComPorts, NamesAPortByItsNumberOrByThePathItWasGiven)
{
    SetComPortTable({{7, "/dev/ttyUSB2"}});
    EXPECT_EQ(ComPortName(7), "COM7");
    EXPECT_EQ(ComPortLabel(7), "COM7 (/dev/ttyUSB2)");
    EXPECT_EQ(ComPortLabel(99), "COM99");
    SetPortByPath(1, "/dev/pts/3");
    EXPECT_EQ(ComDevicePath(1), "/dev/pts/3");
    EXPECT_EQ(ComDevicePath(7), "");
    EXPECT_EQ(ComPortName(1), "/dev/pts/3");
    EXPECT_EQ(ComPortLabel(1), "/dev/pts/3");
    SetComPortTable({{1, "/dev/pts/3"}});
    EXPECT_EQ(ComPortName(1), "COM1");
    ClearComPortTable();
}

} // namespace
