/*
 * Computes the cut-offs, and optionally a fitted filter model, from the points of a file, prints
 * them one per line and can have them drawn as a figure. The file is read as a table, the table
 * becomes a source of columns, and the default choice of columns is corrected by the names given
 * on the command line. Response, cut-offs, fit and column names are then gathered in one
 * TDiagrammeBode, which both the printing and the figure read. A failure to read the file or to
 * choose the columns ends the run before anything is printed.
 */
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "acq/commands.h"
#include "acq/figure_module.h"
#include "acq/report.h"
#include "bode/bode_diagram.h"
#include "bode/bode_results.h"
#include "bode/bode_source.h"
#include "util/decimal_separator.h"
#include "util/number_format.h"
#include "util/program_path.h"

namespace
{

// Enough digits for any result: the fit's uncertainties are far coarser.
constexpr int kChiffres = 10;

QString NomsDesVoies(const TSourceBode& source)
{
    QStringList noms;
    for (const TVoieBode& v : source.Voies()) noms << v.nom;
    return noms.join(QStringLiteral(", "));
}

// The channels asked by name replace the default ones; false, said, when
// one is not in the file or Ve or Vs is left without a column.
bool Choisit(const TSourceBode& source, const TOptionsOutil& o, TChoixVoies& choix)
{
    const QString fichier = QFileInfo(o.fichier).fileName();
    // The rows hold references: writing v.voie below changes choix itself, and an option left out
    // shows as an empty nom.
    const struct {
        const QString& nom;
        int& voie;
        const char* option;
        const char* quoi;
    } voies[] = {{o.nomVe, choix.ve, "--ve", "Ve"},
                 {o.nomVs, choix.vs, "--vs", "Vs"},
                 {o.nomPhase, choix.phase, "--phase", "la phase"}};
    // An empty name keeps the default column. A negative index from VoieNommee means that the file
    // has no such column.
    for (const auto& v : voies) {
        if (v.nom.isEmpty()) continue;
        v.voie = source.VoieNommee(v.nom);
        if (v.voie >= 0) continue;
        Signale(QStringLiteral("%1 n'a pas de colonne « %2 » (colonnes : %3)")
                    .arg(fichier, v.nom, NomsDesVoies(source)));
        return false;
    }
    // Only Ve and Vs are required, and the default choice may have found neither. A phase without
    // a column is let through.
    for (const auto& v : {voies[0], voies[1]}) {
        if (v.voie >= 0) continue;
        Signale(QStringLiteral("%1 : quelle colonne est %2 ? Nommez-la avec %3 (colonnes : %4)")
                    .arg(fichier, QString::fromLatin1(v.quoi), QString::fromLatin1(v.option),
                         NomsDesVoies(source)));
        return false;
    }
    return true;
}

// Empty when no channel has this index, so a diagram without a phase column simply gets an empty
// phase name.
QString Nom(const TSourceBode& source, int voie)
{
    for (const TVoieBode& v : source.Voies())
        if (v.indice == voie) return v.nom;
    return {};
}

bool Imprime(const TDiagrammeBode& d)
{
    // Without --model there is no fit, and the null pointer says so.
    const std::vector<TResultatBode> resultats =
        ResultatsBode(d.coupures, d.ajustement ? &*d.ajustement : nullptr);
    QString texte;
    for (const TResultatBode& r : resultats)
        texte += QStringLiteral("%1\t%2\n")
                     .arg(QLatin1String(r.nom), FormatGeneralPoint(r.valeur, kChiffres, 0));
    std::fputs(texte.toUtf8().constData(), stdout);
    // The output is buffered, so a write error may only show at the flush.
    return std::fflush(stdout) == 0;
}

bool EcritImage(const TModuleFigure& module, const TDiagrammeBode& d, const TOptionsOutil& o)
{
    TDemandeFigure demande;
    // Setting bode selects the diagram in the module. The trace fields graphe and famille keep
    // their null defaults.
    demande.bode = &d;
    demande.fichier = o.image;
    // The figure follows the user's separator, whereas the printed results have a decimal point.
    demande.separateur = DecimalSeparator();
    demande.programme = ProgramFilePath();
    demande.reglages = o.reglages;
    QString erreur;
    if (module.Ecrit(demande, &erreur)) return true;
    Signale(erreur.replace(u'\n', QStringLiteral(" : ")));
    return false;
}

} // namespace

int Bode(const TOptionsOutil& o, const TModuleFigure* module)
{
    QString erreur;
    std::optional<TTableLue> table = LitTable(o.fichier, &erreur);
    std::optional<TSourceBode> source;
    // The table is moved from here and must not be used afterwards. Whichever of the two steps
    // failed has filled erreur.
    if (table) source = TSourceBode::DeLaTable(std::move(*table), o.fichier, &erreur);
    if (!source) {
        Signale(erreur.replace(u'\n', QStringLiteral(" : ")));
        return ssEchec;
    }
    TChoixVoies choix = source->ChoixParDefaut();
    if (!Choisit(*source, o, choix)) return ssEchec;

    const QFileInfo info(o.fichier);
    TDiagrammeBode d;
    d.reponse = source->Reponse(choix);
    d.coupures = CoupuresPour(d.reponse, o.modele);
    if (o.modele) d.ajustement = Ajuste(d.reponse, *o.modele);
    d.nomVe = Nom(*source, choix.ve);
    d.nomVs = Nom(*source, choix.vs);
    d.nomPhase = Nom(*source, choix.phase);
    d.fichier = info.fileName();
    d.date = info.lastModified();

    // The total is rebuilt from both parts: with 2 points set aside and 48 kept, the message says
    // 2 out of 50.
    if (d.reponse.ecartes > 0)
        Signale(QStringLiteral("%1 point(s) écarté(s) sur %2 : fréquence, Ve ou Vs nul ou manquant")
                    .arg(d.reponse.ecartes)
                    .arg(d.reponse.ecartes + qsizetype(d.reponse.points.size())));
    // The results go out before the figure and the checks below, so a failed figure, a missing
    // cut-off or a poor fit changes the status but loses no printed value.
    if (!Imprime(d)) return ssEchec;
    int statut = ssReussite;
    if (module && !EcritImage(*module, d, o)) statut = ssEchec;
    if (!d.coupures.Trouvee()) {
        Signale(kPasDeCoupure);
        statut = ssEchec;
    }
    if (d.ajustement && !d.ajustement->converge) {
        Signale(d.ajustement->raison);
        statut = ssEchec;
    }
    return statut;
}
