/*
 * Composes a channel's box title and value label from its definition and last reading.
 */
#include "bode/channel_caption.h"

#include "bode/channel.h"

QString TitreVoie(const Tvoie& v, int indice)
{
    if (!v.Active) return {};
    // The frequency shows no scale; for the others Positive chooses between + and ± before maxi.
    const QString echelle =
        indice == 0
            ? QString()
            : (v.Positive ? QStringLiteral(" +") : QStringLiteral(" ±")) + v.StrValeur(v.maxi);
    return QStringLiteral("CH%1 ").arg(v.NumVoie) + v.Signif + echelle;
}

QString LegendeVoie(const Tvoie& v, bool lue)
{
    return v.Nom + (lue ? u'=' + v.StrValeur(v.valeurCourante) : QStringLiteral("=???"));
}
