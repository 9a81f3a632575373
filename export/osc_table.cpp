/*
 * Describes part of an acquisition as a table: headers are copied at once, values are read when
 * the text is built.
 */
#include "export/osc_table.h"

#include <algorithm>

TTableNommee TableOscillo(const TgrapheOsc& graphe, qint32 debut, qint32 lignes)
{
    TTableNommee table;
    // Clamped before the column functions copy it and before the row count is worked out from it.
    debut = std::clamp(debut, 0, kEchantillonsMax);
    for (int i = 0; i <= 4; ++i) {
        const TvoieOscillo& v = graphe.voie[i];
        if (!graphe.Exportee(i)) continue;
        table.EnTetes.push_back({v.Nom, v.Unite, v.Signif});
        // debut is captured by value, as the parameter is gone when the functions run.
        table.Valeurs.push_back([&v, debut](QString& texte, qint32 r, QChar separateur) {
            v.AjouteVolt(texte, debut + r, separateur);
        });
    }
    // Never past the last sample the channels hold.
    table.Lignes = std::clamp(lignes, 0, kEchantillonsMax + 1 - debut);
    return table;
}
