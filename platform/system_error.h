#pragma once

#include <QString>

// The C library's text for an errno value, in the user's language: it
// follows LC_MESSAGES, which the program leaves to the user's locale.
// Qt's own texts for the commonest errors are English whatever the locale.
QString SystemMessage(int errnum);
