#include "bode/graph.h"
#include "bode/graph_table.h"

bool Tgraphe::SaveData(const QString& NomFichier, QString* erreur)
{
    const TFormeFichier forme = FormeFichier(NomFichier);
    tri();
    return EcritTable(NomFichier, TableFichier(*this, forme), erreur);
}
