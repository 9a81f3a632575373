#pragma once

#include <QByteArray>

#include "link/instrument_family.h"

// What the reply to "*IDN?" tells of the instrument. "OX" is looked for
// first, so a reply naming both families is taken as the OX family.
struct TIdentification {
    const TFamille* famille = nullptr; // none: no instrument recognised
    bool quatreVoies = false;
    QByteArray NomOscillo; // the whole reply (OX family) or the 7 characters from "MTX"
};

TIdentification Reconnait(const QByteArray& reponse);
