#pragma once

#include <QFile>
#include <QProcess>
#include <clocale>
#include <string>

#include "support/test_env.h"

// While it lives, the C library speaks French (LC_MESSAGES of fr_FR.UTF-8),
// as on our users' desktops; the rest of the locale is left alone. Where the
// locale is not installed, the test command's script builds it into the
// test's home. Ok() is false when neither works or the French texts of the
// C library are missing.
class TFrenchMessages
{
public:
    TFrenchMessages() : saved_(std::setlocale(LC_MESSAGES, nullptr)), language_(qgetenv("LANGUAGE"))
    {
        qunsetenv("LANGUAGE"); // it would outrank LC_MESSAGES
        if (!std::setlocale(LC_MESSAGES, kName)) {
            // It prints "export LOCPATH=<folder>".
            QProcess script;
            script.start(QStringLiteral("bash"),
                         {QStringLiteral(KOVALT_SOURCE "/scripts/french_locale.sh"),
                          testenv::Home() + QStringLiteral("/locales")});
            script.waitForFinished(60000);
            const QByteArray sortie = script.readAllStandardOutput().trimmed();
            qputenv("LOCPATH", sortie.sliced(sortie.indexOf('=') + 1));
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
