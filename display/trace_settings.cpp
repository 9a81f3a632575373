#include "display/trace_settings.h"

#include "platform/ini_file.h"
#include "platform/own_files.h"

namespace
{

const QString kSection = QStringLiteral("Traces");
const QString kCle = QStringLiteral("Points");

} // namespace

bool TracesEnPoints()
{
    try {
        return TIniFile(SettingsFilePath()).ReadBool(kSection, kCle, false);
    } catch (const EIniFileException&) {
        return false;
    }
}

void EcritTracesEnPoints(bool points)
{
    try {
        TIniFile(SettingsFilePath()).WriteBool(kSection, kCle, points);
    } catch (...) {
        // Settings that cannot be saved are ignored, as every other one.
    }
}
