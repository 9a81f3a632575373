/*
 * Builds the clipboard text of an acquisition: three heading lines, the columns of the chosen
 * window, then the page parameter. TexteOscillo prepares graphe on the way, and each preparation
 * must precede the step that reads its result.
 */
#include "export/osc_payload.h"

#include <cmath>

#include "export/named_table.h"
#include "export/osc_table.h"
#include "export/text_line.h"
#include "link/number_reader.h"
#include "util/cp1252.h"
#include "util/number_format.h"
#include "util/program_path.h"

namespace
{

TFenetreOsc Fenetre(const TgrapheOsc& graphe, bool unePeriode)
{
    // A turn needs both channels; if either is not exported, the whole record is kept.
    if (unePeriode && graphe.Exportee(1) && graphe.Exportee(2))
        return ChercheCycle(*graphe.voie[1].Valeur, *graphe.voie[2].Valeur, graphe.NbreData);
    return {0, graphe.NbreExporte() - 1};
}

} // namespace

void AjouteParametre(QString& texte, const TRenseignementsPage& page, QChar separateur)
{
    if (page.NomConst.isEmpty()) return;
    const double valeur = LitReel(page.ValeurConst);
    // NaN marks a value that could not be read.
    if (std::isnan(valeur)) return;
    AjouteLigne(texte, u"");
    AjouteLigne(texte, page.NomConst + u'\t');
    AjouteLigne(texte, page.UniteConst + u'\t');
    // Written from the number read, not as typed, so it has the same decimal separator as the
    // rows.
    AjouteLigne(texte, ChaineReel(valeur, separateur) + u'\t');
}

TPayloadOsc TexteOscillo(TgrapheOsc& graphe, const TExportOsc& options, QChar separateur)
{
    TPayloadOsc p;
    QString& texte = p.texte;
    AjouteLigne(texte, ProgramFilePath());
    QString origine; // a new page of an open document names no instrument
    if (!options.page.NouvellePage)
        origine = QStringLiteral("Acquisition par oscillo ") + FromCp1252(options.identiteScope);
    // Written even when empty, which keeps the comment on the third line.
    AjouteLigne(texte, origine);
    AjouteLigne(texte, options.page.Commentaire);

    RenommeVoies(graphe);
    // Before Fenetre, because compaction moves the samples and shortens NbreData: a window found
    // earlier would point at the wrong rows.
    CompacteDonnees(graphe, graphe.Exportee(1) ? 1 : 2);
    p.fenetre = Fenetre(graphe, options.unePeriode);
    // Both ends of the window are included: 10 to 49 makes 40 rows.
    AjouteColonnes(
        texte, TableOscillo(graphe, p.fenetre.debutOsc, p.fenetre.finOsc - p.fenetre.debutOsc + 1),
        separateur);
    AjouteParametre(texte, options.page, separateur);
    return p;
}
