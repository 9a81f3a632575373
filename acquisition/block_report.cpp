/*
 * Turns the counters of a timed-out block into one user message. The cases run from least received
 * to most, and each relies on the earlier tests having failed, so their order matters.
 */
#include "acquisition/block_report.h"

namespace
{

// A block that brought nothing for this long has stopped coming; a slow line
// brings bytes far more often.
constexpr qint64 kMsSilenceArret = 1000;

} // namespace

QString TexteTempsDepasse(const TBilanBloc& b)
{
    if (b.octetsRecus == 0)
        return QStringLiteral("Pas de réponse au bout de %1 secondes").arg(b.limite);
    // Bytes came but no block length was read. The two messages further down print octetsAnnonces,
    // so -1 must be caught here.
    if (b.octetsAnnonces < 0)
        return QStringLiteral("Réponse illisible pour CH%1 : %2 octets reçus en %3 secondes, sans "
                              "bloc de données. Vérifiez que l'oscilloscope est réglé comme "
                              "« Voie série » : même vitesse, même contrôle de flux, 8 bits, "
                              "sans parité.")
            .arg(b.voie)
            .arg(b.octetsRecus)
            .arg(b.limite);
    // The division drops the fraction, so 2700 ms reads as 2 seconds; the threshold keeps the text
    // from saying 0.
    if (b.msSilence >= kMsSilenceArret)
        return QStringLiteral("Bloc incomplet pour CH%1 : %2 octets de données reçus sur %3, puis "
                              "plus rien pendant %4 secondes. Vérifiez le câble, et que "
                              "l'oscilloscope est resté allumé.")
            .arg(b.voie)
            .arg(b.octetsDonnees)
            .arg(b.octetsAnnonces)
            .arg(b.msSilence / 1000);
    // Header bytes count here, unlike in the data count shown beside the rate: 45000 bytes in
    // 30000 ms give 1500.
    const qint64 parSeconde = b.msEcoulees > 0 ? b.octetsRecus * 1000 / b.msEcoulees : 0;
    return QStringLiteral("Ligne trop lente pour CH%1 : %2 octets de données reçus sur %3 en %4 "
                          "secondes, soit %5 octets par seconde. Vérifiez le contrôle de flux "
                          "de « Voie série » et de l'oscilloscope ; une vitesse plus élevée des "
                          "deux côtés raccourcit la lecture.")
        .arg(b.voie)
        .arg(b.octetsDonnees)
        .arg(b.octetsAnnonces)
        .arg(b.limite)
        .arg(parSeconde);
}
