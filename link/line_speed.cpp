/*
 * Accepts a text only when it reads whole as an integer found in kVitesses: "9600x" and "1200"
 * both fail. erreur may be null.
 */
#include "link/line_speed.h"

#include <algorithm>

#include "link/link_settings.h"

std::optional<qint32> LitVitesse(const QString& texte, QString* erreur)
{
    bool ok = false;
    const int n = texte.toInt(&ok);
    if (ok && std::find(kVitesses.begin(), kVitesses.end(), n) != kVitesses.end()) return n;
    if (erreur)
        *erreur =
            QStringLiteral("vitesse non proposée : %1 (9600, 19200, 38400 ou 57600)").arg(texte);
    return std::nullopt;
}
