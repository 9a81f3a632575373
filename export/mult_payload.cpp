/*
 * Writes two heading lines, then leaves the table to AjouteColonnes, so the clipboard and the
 * tab-separated file share one column layout.
 */
#include "export/mult_payload.h"

#include "export/text_line.h"
#include "util/cp1252.h"
#include "util/program_path.h"

QString TexteMult(const QByteArray& identiteScope, const TTableNommee& table, QChar separateur)
{
    QString texte;
    AjouteLigne(texte, ProgramFilePath());
    AjouteLigne(texte, QStringLiteral("Acquisition par oscillo ") + FromCp1252(identiteScope));
    AjouteColonnes(texte, table, separateur);
    return texte;
}
