/*
 * Builds the queries whose text depends on a channel number or a trace code.
 */
#include "link/commands.h"

namespace cmd
{

QByteArray TraceMTX(int voie)
{
    return "TRAC? INT" + QByteArray::number(voie);
}

QByteArray TraceOX(char code)
{
    return QByteArray("TRAC? S") + code;
}

QByteArray OffsetVoie(int voie)
{
    return "VOLT" + QByteArray::number(voie) + ":RANG:OFFS?";
}

QByteArray MesureMTX(const QByteArray& commandeMTX, int voie, int voieRef)
{
    QByteArray q = "MEAS:" + commandeMTX + "? INT" + QByteArray::number(voie);
    // Only "PHAS" takes a second channel: voie 2 and voieRef 1 give "MEAS:PHAS? INT2,INT1";
    // otherwise voieRef is ignored.
    if (commandeMTX == "PHAS") q += ",INT" + QByteArray::number(voieRef);
    return q;
}

QByteArray MesureOX(const QByteArray& commande, int voie)
{
    return "MEAS:" + commande + "? (@" + QByteArray::number(voie) + ")";
}

} // namespace cmd
