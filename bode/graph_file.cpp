/*
 * Saving also reorders the graph itself: its points are sorted by frequency before the table reads
 * them.
 */
#include "bode/graph.h"
#include "bode/graph_table.h"

bool Tgraphe::SaveData(const QString& NomFichier, QChar separateur, QString* erreur)
{
    const TFormeFichier forme = FormeFichier(NomFichier);
    tri();
    return EcritTable(NomFichier, TableFichier(*this, forme), separateur, erreur);
}
