/*
 * Checks the French advice that TexteTempsDepasse gives for a block that timed out. A row pairs a
 * TBilanBloc with the whole text expected, so a change of a single word in the advice fails here.
 */
#include <gtest/gtest.h>

#include "acquisition/block_report.h"

// A block that did not complete in time is told by what came of it.
TEST(BilanBloc, TellsWhatCameBeforeTheTimeOut)
{
    const struct {
        // Filled by position, so the order of the fields in TBilanBloc counts. In the last row the
        // speed comes from 1400 bytes in 14000 ms, exactly 100 per second; the 1354 bytes of data
        // alone would give about 97.
        TBilanBloc bilan;
        const char* texte;
    } cas[] = {
        {{1, 5, 0, -1, 0, 5000, 5000}, "Pas de réponse au bout de 5 secondes"},
        {{2, 5, 37, -1, 0, 5000, 200},
         "Réponse illisible pour CH2 : 37 octets reçus en 5 secondes, sans bloc de données. "
         "Vérifiez que l'oscilloscope est réglé comme « Voie série » : même vitesse, même "
         "contrôle de flux, 8 bits, sans parité."},
        {{1, 14, 1296, 2500, 1250, 14000, 12000},
         "Bloc incomplet pour CH1 : 1250 octets de données reçus sur 2500, puis plus rien "
         "pendant 12 secondes. Vérifiez le câble, et que l'oscilloscope est resté allumé."},
        {{1, 14, 1400, 2500, 1354, 14000, 10},
         "Ligne trop lente pour CH1 : 1354 octets de données reçus sur 2500 en 14 secondes, soit "
         "100 octets par seconde. Vérifiez le contrôle de flux de « Voie série » et de "
         "l'oscilloscope ; une vitesse plus élevée des deux côtés raccourcit la lecture."},
    };
    for (const auto& c : cas) EXPECT_EQ(TexteTempsDepasse(c.bilan), QString::fromUtf8(c.texte));
}
