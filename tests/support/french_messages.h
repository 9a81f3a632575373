#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <clocale>
#include <string>

#include "support/test_env.h"

// While it lives, the C library speaks French (LC_MESSAGES of fr_FR.UTF-8),
// as on our users' desktops; the rest of the locale is left alone. Where the
// locale is not installed it is built once into the test's home. Ok() is
// false when neither works or the French texts of the C library are missing.
class TFrenchMessages
{
public:
    TFrenchMessages() : saved_(std::setlocale(LC_MESSAGES, nullptr)), language_(qgetenv("LANGUAGE"))
    {
        qunsetenv("LANGUAGE"); // it would outrank LC_MESSAGES
        if (!std::setlocale(LC_MESSAGES, kName)) {
            const QString dir = testenv::Home() + QStringLiteral("/locales");
            QDir().mkpath(dir);
            QProcess::execute(QStringLiteral("localedef"),
                              {"-i", "fr_FR", "-f", "UTF-8", dir + QStringLiteral("/") + kName});
            qputenv("LOCPATH", QFile::encodeName(dir));
            std::setlocale(LC_MESSAGES, kName);
        }
    }
    ~TFrenchMessages()
    {
        std::setlocale(LC_MESSAGES, saved_.c_str());
        if (!language_.isNull()) qputenv("LANGUAGE", language_);
    }
    TFrenchMessages(const TFrenchMessages&) = delete;
    TFrenchMessages& operator=(const TFrenchMessages&) = delete;

    bool Ok() const
    {
        return std::string(std::setlocale(LC_MESSAGES, nullptr)) == kName &&
               QFile::exists(QStringLiteral("/usr/share/locale/fr/LC_MESSAGES/libc.mo"));
    }

private:
    static constexpr char kName[] = "fr_FR.UTF-8";
    std::string saved_;
    QByteArray language_;
};
