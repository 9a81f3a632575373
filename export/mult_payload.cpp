#include "export/mult_payload.h"

#include "util/cp1252.h"
#include "util/program_path.h"

QString TexteMult(const QByteArray& identiteScope, const TTableNommee& table, QChar separateur)
{
    QString texte = ProgramFilePath() + QStringLiteral("\r\nAcquisition par oscillo ") +
                    FromCp1252(identiteScope) + QStringLiteral("\r\n");
    AjouteColonnes(texte, table, separateur);
    return texte;
}
