#include "bode/graph_table.h"

#include "bode/graph.h"
#include "util/number_format.h"

namespace
{

TTexteValeur Colonne(const Tvoie& v, int chiffres, int exposant)
{
    return [&v, chiffres, exposant](QString& texte, qint32 r, QChar separateur) {
        AjouteFormatGeneral(texte, v.valeur[static_cast<std::size_t>(r)], chiffres, exposant,
                            separateur);
    };
}

// The program's usual 6 digits and 2 exponent digits, as ChaineReel.
TTexteValeur ColonneReel(const Tvoie& v)
{
    return Colonne(v, 6, 2);
}

// Every active channel, index 0 to 4, in the program's usual 6 digits.
TTableNommee TableSignif(const Tgraphe& graphe)
{
    TTableNommee t;
    for (const Tvoie& v : graphe.voie) {
        if (!v.Active) continue;
        t.EnTetes.push_back({v.Nom, v.Unite, v.Signif});
        t.Valeurs.push_back(ColonneReel(v));
    }
    t.Lignes = graphe.NbrePoints;
    return t;
}

} // namespace

TTableNommee TableFichier(const Tgraphe& graphe, TFormeFichier forme)
{
    if (forme == ffTableau) {
        TTableNommee t = TableSignif(graphe);
        t.Titre = kTitreTableauMultimetre;
        return t;
    }
    TTableNommee t;
    t.Trigo = true;
    for (const Tvoie& v : graphe.voie)
        if (v.Active) t.EnTetes.push_back({v.Nom, v.Unite, v.Commentaire});
    // The frequency is written in every row, even when its channel is off.
    t.Valeurs.push_back(Colonne(graphe.voie[0], 7, 1));
    for (std::size_t j = 1; j < graphe.voie.size(); ++j)
        if (graphe.voie[j].Active) t.Valeurs.push_back(Colonne(graphe.voie[j], 5, 1));
    t.Lignes = graphe.NbrePoints;
    return t;
}

TTableNommee TablePressePapiers(const Tgraphe& graphe)
{
    return TableSignif(graphe);
}
