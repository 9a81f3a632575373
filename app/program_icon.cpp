/*
 * Loads the program's icon from the Qt resources built into it.
 */
#include "app/program_icon.h"

QIcon IconeProgramme()
{
    return QIcon(QStringLiteral(":/kovalt/org.example.kovalt.svg"));
}
