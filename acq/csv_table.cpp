/*
 * Builds the whole CSV text in memory, first the line of names, then the rows, which each column's
 * function appends directly to the text.
 */
#include "acq/csv_table.h"

namespace
{

// A name such as a "b" becomes "a ""b""". Only names pass through here.
QString Champ(const QString& texte)
{
    if (!texte.contains(u',') && !texte.contains(u'"') && !texte.contains(u'\n') &&
        !texte.contains(u'\r'))
        return texte;
    QString cite = texte;
    cite.replace(u'"', QStringLiteral("\"\""));
    return u'"' + cite + u'"';
}

} // namespace

QString TexteCsv(const TTableNommee& table)
{
    QString texte;
    for (std::size_t c = 0; c < table.EnTetes.size(); ++c) {
        if (c > 0) texte += u',';
        texte += Champ(table.EnTetes[c].Nom);
    }
    texte += u'\n';
    // A value rarely takes more than ten characters with its comma.
    texte.reserve(texte.size() + qsizetype(table.Lignes) * qsizetype(table.Valeurs.size()) * 10);
    for (qint32 r = 0; r < table.Lignes; ++r) {
        for (std::size_t c = 0; c < table.Valeurs.size(); ++c) {
            if (c > 0) texte += u',';
            // The function writes at the end of texte itself, with a decimal point, so no value
            // clashes with the comma between columns.
            table.Valeurs[c](texte, r, u'.');
        }
        texte += u'\n';
    }
    return texte;
}
