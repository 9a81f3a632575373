/*
 * Looks families up by the user's word and lists those words, both straight from kFamillesGen, so
 * a new row needs no change here.
 */
#include "gen/generator_family.h"

#include <QStringList>

std::optional<TNomFamilleGen> FamilleGenDeNom(const QString& cle)
{
    for (const TFamilleGen& f : kFamillesGen)
        if (cle.compare(QLatin1StringView(f.cle), Qt::CaseInsensitive) == 0) return f.nom;
    return std::nullopt;
}

QString NomsFamillesGen()
{
    QStringList noms;
    for (const TFamilleGen& f : kFamillesGen) noms << QLatin1StringView(f.cle);
    return noms.join(QStringLiteral(", "));
}
