#pragma once

#include <QChar>

#include "util/decimal_separator.h"

// The user's decimal separator set to one character for the life of the
// object, then back to the user's locale.
struct SeparateurImpose {
    explicit SeparateurImpose(QChar separateur) { SetDecimalSeparator(separateur); }
    ~SeparateurImpose() { SetDecimalSeparator(QChar()); }
    SeparateurImpose(const SeparateurImpose&) = delete;
    SeparateurImpose& operator=(const SeparateurImpose&) = delete;
};
