#include "export/osc_payload.h"

#include <cmath>

#include "export/named_table.h"
#include "export/osc_table.h"
#include "link/number_reader.h"
#include "util/cp1252.h"
#include "util/number_format.h"
#include "util/program_path.h"

namespace
{

constexpr QStringView kFinLigne = u"\r\n";

void Ligne(QString& texte, QStringView ligne)
{
    texte += ligne;
    texte += kFinLigne;
}

TFenetreOsc Fenetre(const TgrapheOsc& graphe, bool unePeriode)
{
    if (unePeriode && graphe.Exportee(1) && graphe.Exportee(2))
        return ChercheCycle(*graphe.voie[1].Valeur, *graphe.voie[2].Valeur, graphe.NbreData);
    return {0, graphe.NbreExporte() - 1};
}

} // namespace

void AjouteParametre(QString& texte, const TRenseignementsPage& page, QChar separateur)
{
    if (page.NomConst.isEmpty()) return;
    const double valeur = LitReel(page.ValeurConst);
    if (std::isnan(valeur)) return;
    Ligne(texte, u"");
    Ligne(texte, page.NomConst + u'\t');
    Ligne(texte, page.UniteConst + u'\t');
    Ligne(texte, ChaineReel(valeur, separateur) + u'\t');
}

TPayloadOsc TexteOscillo(TgrapheOsc& graphe, const TExportOsc& options, QChar separateur)
{
    TPayloadOsc p;
    QString& texte = p.texte;
    Ligne(texte, ProgramFilePath());
    Ligne(texte, options.page.NouvellePage ? QString()
                                           : QStringLiteral("Acquisition par oscillo ") +
                                                 FromCp1252(options.identiteScope));
    Ligne(texte, options.page.Commentaire);

    RenommeVoies(graphe);
    CompacteDonnees(graphe, graphe.Exportee(1) ? 1 : 2);
    p.fenetre = Fenetre(graphe, options.unePeriode);
    AjouteColonnes(
        texte, TableOscillo(graphe, p.fenetre.debutOsc, p.fenetre.finOsc - p.fenetre.debutOsc + 1),
        separateur);
    AjouteParametre(texte, options.page, separateur);
    return p;
}
