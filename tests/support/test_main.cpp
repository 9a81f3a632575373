#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "util/program_path.h"

// The tests of the core run without windows, as a program without a display
// runs the core; the others get the windows' application.
#ifdef KOVALT_TEST_SANS_FENETRES
#include <QCoreApplication>
using TApplicationTest = QCoreApplication;
#else
#include <QApplication>
using TApplicationTest = QApplication;
#endif

// Gives the process a private HOME before Qt reads any path, then runs the
// tests inside the Qt application (offscreen unless the test asks for a
// display).
// The locale is the caller's: the test command runs the suite once under a
// French one, as our users have it, and the process keeps it whole (Qt sets
// it from the environment) so a conversion that reads it shows up here.
int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + "/kovalt-test-XXXXXX");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home.path() + "/run").toUtf8());
    QDir().mkpath(home.path() + "/run");
    QFile::setPermissions(home.path() + "/run",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    QDir().mkpath(home.path() + "/prog");
    SetProgramFilePath(home.path() + "/prog/kovalt");
    QDir::setCurrent(home.path());

    ::testing::InitGoogleTest(&argc, argv);
    TApplicationTest app(argc, argv);
    return RUN_ALL_TESTS();
}
