/*
 * Turns an acquisition into the table its files hold, and saves it through EcritTable.
 */
#include "export/osc_file.h"

#include "export/osc_steps.h"
#include "export/osc_table.h"
#include "util/cp1252.h"

TTableNommee TableFichierOscillo(TgrapheOsc& graphe, const QByteArray& nomOscillo)
{
    // Must come first: TableOscillo copies the names into the headers.
    RenommeVoies(graphe);
    // With NbreExporte() at 0 the count is -1, which TableOscillo turns into no rows.
    TTableNommee table = TableOscillo(graphe, 0, graphe.NbreExporte() - 1);
    table.Titre = QStringLiteral("Kovalt ") + FromCp1252(nomOscillo);
    return table;
}

bool SaveData(const QString& nomFichier, TgrapheOsc& graphe, const QByteArray& nomOscillo,
              QChar separateur, QString* erreur)
{
    return EcritTable(nomFichier, TableFichierOscillo(graphe, nomOscillo), separateur, erreur);
}
