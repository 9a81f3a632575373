#pragma once

#include <QChar>

// The user's decimal separator, from the user's locale (LC_NUMERIC, LANG).
// The process itself stays in the C numeric locale (see PinNumericLocale);
// only the texts shown, written and read by the program use this character.
QChar DecimalSeparator();

// Tests switch the separator; a null QChar goes back to the user's locale.
void SetDecimalSeparator(QChar separator);

// Qt sets the whole process locale from the environment when the
// application object is built; this puts LC_NUMERIC back to "C", so a C
// library call that still reads it behaves the same on every desktop.
// Messages (strerror) keep the user's language.
void PinNumericLocale();
