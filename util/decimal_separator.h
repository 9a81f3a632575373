#pragma once

#include <QChar>

// The user's decimal separator, from the user's locale (LC_NUMERIC, LANG).
// The process itself stays in the C numeric locale; only the texts shown,
// written and read by the program use this character.
QChar DecimalSeparator();

// Tests switch the separator; a null QChar goes back to the user's locale.
void SetDecimalSeparator(QChar separator);
