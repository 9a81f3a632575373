/*
 * Presents readings from a live graph or a loaded table through one set of channel indices. A null
 * graphe_ selects the table in the methods that serve both. DeLaTable checks the table, takes it
 * over and settles frequence_ and generateur_; Voies then hides those columns, and the searches by
 * name or unit run over what Voies returns. ChoixParDefaut turns these searches into indices, with
 * -1 for no column, and Reponse uses them to fetch the values.
 */
#include "bode/bode_source.h"

#include <QFileInfo>
#include <cmath>

#include "bode/graph.h"
#include "bode/graph_table.h"

namespace
{

const QString kHertz = QStringLiteral("Hz");

bool AvecUnites(const TTableLue& t)
{
    return t.Forme != flCsv;
}

std::span<const double> Valeurs(const TTableLue& t, int colonne)
{
    // A column of -1 gives an empty span, so callers need no test of their own. The span points
    // into t and must not outlive it.
    if (colonne < 0 || colonne >= int(t.Colonnes.size())) return {};
    return t.Colonnes[std::size_t(colonne)].Valeurs;
}

} // namespace

bool TableBode(const TTableLue& t)
{
    if (t.Trigo || t.Titre == kTitreTableauMultimetre) return true;
    return t.Forme == flCsv && !t.Colonnes.empty() &&
           t.Colonnes.front().EnTete.Nom == kFrequenceGenerateur;
}

TSourceBode::TSourceBode(const Tgraphe& graphe) : graphe_(&graphe) {}

std::optional<TSourceBode> TSourceBode::DeLaTable(TTableLue table, const QString& nomFichier,
                                                  QString* erreur)
{
    const QString nom = QFileInfo(nomFichier).fileName();
    const auto refuse = [&](const QString& raison) -> std::optional<TSourceBode> {
        if (erreur) *erreur = raison;
        return std::nullopt;
    };
    if (table.Colonnes.size() < 2)
        return refuse(QStringLiteral("Le fichier %1 n'a qu'une colonne : pas de diagramme de Bode.")
                          .arg(nom));
    const QString& unite = table.Colonnes.front().EnTete.Unite;
    // A CSV carries no units, so its first column cannot be checked here.
    if (AvecUnites(table) && unite != kHertz)
        return refuse(QStringLiteral("La première colonne du fichier %1 n'est pas une fréquence "
                                     "(en %2, et non en Hz) : pas de diagramme de Bode.")
                          .arg(nom, unite.isEmpty() ? QStringLiteral("aucune unité") : unite));
    TSourceBode s;
    // unite refers into table, so the refusals that quote it must come before this move.
    s.table_ = std::move(table);
    if (s.table_.Forme == flCsv && s.table_.Colonnes.front().EnTete.Nom == kFrequenceGenerateur) {
        s.generateur_ = 0;
        // May be -1 when the sweep has no f; Frequences then finds no measured column and takes
        // the generator's.
        s.frequence_ = s.Colonne(u"f");
    }
    return s;
}

int TSourceBode::Colonne(QStringView nom) const
{
    for (const TVoieBode& v : Voies())
        if (v.nom == nom) return v.indice;
    return -1;
}

int TSourceBode::ColonneEn(QStringView unite, int apres) const
{
    if (!AvecUnites(table_)) return -1;
    // The strict comparison lets a second search resume after the first match; an apres of -1
    // admits every column.
    for (const TVoieBode& v : Voies())
        if (v.unite == unite && v.indice > apres) return v.indice;
    return -1;
}

std::vector<TVoieBode> TSourceBode::Voies() const
{
    std::vector<TVoieBode> voies;
    if (graphe_) {
        // Channel 0 is the frequency, so the list starts at 1. Inactive channels are skipped but
        // the others keep their graph index.
        for (int j = 1; j < int(graphe_->voie.size()); ++j) {
            const Tvoie& v = graphe_->voie[std::size_t(j)];
            if (v.Active) voies.push_back({v.Nom, v.Unite, j});
        }
        return voies;
    }
    for (int c = 0; c < int(table_.Colonnes.size()); ++c) {
        if (c == frequence_ || c == generateur_) continue;
        const TEnTeteColonne& e = table_.Colonnes[std::size_t(c)].EnTete;
        voies.push_back({e.Nom, e.Unite, c});
    }
    return voies;
}

TChoixVoies TSourceBode::ChoixParDefaut() const
{
    if (graphe_) return ChoixVoiesParDefaut(*graphe_);
    TChoixVoies c;
    c.ve = Colonne(u"Ve");
    if (c.ve < 0) c.ve = ColonneEn(u"V", -1);
    c.vs = Colonne(u"Vs");
    // Searching after ve keeps the two apart: with columns f (Hz), U1 (V) and U2 (V), ve becomes 1
    // and vs 2.
    if (c.vs < 0) c.vs = ColonneEn(u"V", c.ve);
    if (AvecUnites(table_)) {
        c.phase = ColonneEn(u"°", -1);
    } else {
        c.phase = Colonne(u"φ");
        if (c.phase < 0) c.phase = Colonne(u"…");
    }
    return c;
}

int TSourceBode::VoieNommee(const QString& nom) const
{
    return Colonne(nom);
}

std::vector<double> TSourceBode::Frequences() const
{
    const std::span<const double> mesuree = Valeurs(table_, frequence_);
    const std::span<const double> generee = Valeurs(table_, generateur_);
    std::vector<double> f(mesuree.begin(), mesuree.end());
    if (f.empty()) return {generee.begin(), generee.end()};
    // Rows are matched by index: a measured {100, NaN} with a generated {100, 200} gives {100,
    // 200}. Rows past the end of the generator's column keep what was measured.
    for (std::size_t i = 0; i < f.size() && i < generee.size(); ++i)
        if (!std::isfinite(f[i]) || f[i] <= 0) f[i] = generee[i];
    return f;
}

TReponseFrequence TSourceBode::Reponse(const TChoixVoies& choix) const
{
    if (graphe_) return ReponseDuGraphe(*graphe_, choix);
    const std::span<const double> ve = Valeurs(table_, choix.ve);
    const std::span<const double> vs = Valeurs(table_, choix.vs);
    // Without both voltages no ratio can be formed, so the response is empty and the table's row
    // count is passed as the points left out.
    if (ve.empty() || vs.empty()) return {{}, table_.Lignes};
    return ReponseDesMesures(Frequences(), ve, vs, Valeurs(table_, choix.phase));
}
