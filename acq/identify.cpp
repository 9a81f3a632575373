/*
 * Connects to the instrument and prints its raw identification, then a line with its model, family
 * and channel count, the status also telling whether the output could be written.
 */
#include <cstdio>

#include "acq/commands.h"
#include "acq/report.h"
#include "acq/tool_link.h"
#include "util/cp1252.h"

namespace
{

// fOX leaves the switch and shares the final return, which also serves any value without a case.
QString Famille(const TEtatLiaison& etat)
{
    switch (etat.famille->nom) {
    case fOX6:
        return QStringLiteral("OX6");
    case fMTX:
        return QStringLiteral("MTX");
    case fOX:
        break;
    }
    return QStringLiteral("OX");
}

} // namespace

int Identifie(TLiaisonOutil& liaison)
{
    if (!liaison.Connecte()) return ssEchec;
    const TEtatLiaison& e = liaison.etat;
    const QString texte = QStringLiteral("%1\n%2 : famille %3, %4 voies\n")
                              .arg(FromCp1252(e.IdentiteScope), FromCp1252(e.NomOscillo),
                                   Famille(e), e.quatreVoies ? u"4" : u"2");
    std::fputs(texte.toUtf8().constData(), stdout);
    return std::fflush(stdout) == 0 ? ssReussite : ssEchec;
}
