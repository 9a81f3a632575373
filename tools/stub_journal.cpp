/*
 * Adds a record by reading the whole journal, extending it in memory and writing it back.
 */
#include "stub_journal.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/atomic_file.h"

bool TJournalHote::Ajoute(const QString& macro, const QString& pressePapiers, qint64 recu)
{
    QByteArray contenu;
    QFile ancien(chemin_);
    if (ancien.open(QIODevice::ReadOnly)) contenu = ancien.readAll();
    const QJsonObject record{{QStringLiteral("macro"), macro},
                             {QStringLiteral("clipboard"), pressePapiers},
                             {QStringLiteral("recu"), recu}};
    // Compact JSON escapes the line feeds inside macro, so a record stays on one line.
    contenu += QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    return WriteFileAtomically(chemin_, contenu);
}
