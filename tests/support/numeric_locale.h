#pragma once

#include <clocale>
#include <string>

// Puts the process's numeric locale to `nom` (as Qt does from the desktop)
// for the life of the object, then back; Active() is false, and nothing
// changed, when that locale is not installed.
class TLocaleNumerique
{
public:
    explicit TLocaleNumerique(const char* nom)
        : avant_(std::setlocale(LC_NUMERIC, nullptr)), active_(std::setlocale(LC_NUMERIC, nom))
    {
    }
    ~TLocaleNumerique() { std::setlocale(LC_NUMERIC, avant_.c_str()); }
    TLocaleNumerique(const TLocaleNumerique&) = delete;
    TLocaleNumerique& operator=(const TLocaleNumerique&) = delete;

    bool Active() const { return active_; }

private:
    std::string avant_;
    bool active_;
};

// The locale is installed here (or built by the test command's script).
inline bool LocaleInstallee(const char* nom)
{
    return TLocaleNumerique(nom).Active();
}
