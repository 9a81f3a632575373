#pragma once

#include <QByteArray>

// What the reply to "*IDN?" tells of the instrument. "OX" is looked for
// first, so a reply naming both families is taken as the OX family.
struct TIdentification {
    bool reconnu = false;
    bool isMTX = false;
    bool isOX6 = false;
    bool quatreVoies = false;
    QByteArray NomOscillo; // the whole reply (OX family) or the 7 characters from "MTX"
};

TIdentification Reconnait(const QByteArray& reponse);
