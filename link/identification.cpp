#include "link/identification.h"

TIdentification Reconnait(const QByteArray& reponse)
{
    TIdentification id;
    id.NomOscillo = reponse;
    if (reponse.contains("OX")) {
        id.reconnu = true;
        id.quatreVoies = reponse.contains("4-");
        id.isOX6 = id.isMTX = reponse.contains("OX6");
        return id;
    }
    const qsizetype mtx = reponse.indexOf("MTX");
    if (mtx < 0) return id;
    id.reconnu = true;
    id.NomOscillo = reponse.mid(mtx, 7);
    id.isMTX = true;
    id.quatreVoies = reponse.contains('4');
    return id;
}
