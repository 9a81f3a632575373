#pragma once

#include <QString>
#include <utility>

// The stand-in host's record of what it was asked: one JSON object a line,
// {"macro": the transaction's lines joined by LF, "clipboard": the text on
// the clipboard when it came, "recu": when it came, in milliseconds since
// 1970}. Each record rewrites the file whole, so a reader never sees half a
// record.
class TJournalHote
{
public:
    explicit TJournalHote(QString chemin) : chemin_(std::move(chemin)) {}
    bool Ajoute(const QString& macro, const QString& pressePapiers, qint64 recu);

private:
    QString chemin_;
};
