#pragma once

#include <QByteArray>

#include "app/windows.h"
#include "support/test_env.h"
#include "platform/own_files.h"

// The settings beside the program: the test's own sections, then the
// shipped measurement catalogue, so the program's windows are made without
// the box that says the "Multimètre" has none.
inline void ReglagesAvecCatalogue(const QByteArray& sections = {})
{
    testenv::WriteFile(SettingsFilePath(),
                       sections + testenv::ReadFile(KOVALT_SOURCE "/app/kovalt.ini"));
}
