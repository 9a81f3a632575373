/*
 * Picks the family from marks in the reply, then uses that family's own mark to tell a
 * four-channel model.
 */
#include "link/identification.h"

TIdentification Reconnait(const QByteArray& reponse)
{
    TIdentification id;
    id.NomOscillo = reponse;
    if (reponse.contains("OX")) {
        id.famille = &FamilleDe(reponse.contains("OX6") ? fOX6 : fOX);
    } else {
        const qsizetype mtx = reponse.indexOf("MTX");
        // Leaves before famille, still null here, is dereferenced below.
        if (mtx < 0) return id;
        id.famille = &FamilleDe(fMTX);
        id.NomOscillo = reponse.mid(mtx, 7);
    }
    id.quatreVoies = reponse.contains(id.famille->marqueQuatreVoies);
    return id;
}
