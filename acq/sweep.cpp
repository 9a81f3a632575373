#include <cstdio>
#include <unistd.h>

#include "acq/commands.h"
#include "acq/csv_table.h"
#include "acq/interrupt.h"
#include "acq/output.h"
#include "acq/report.h"
#include "acq/tool_link.h"
#include "bode/config_file.h"
#include "bode/graph.h"
#include "bode/measurement_cycle.h"
#include "bode/silent_measure_view.h"
#include "bode/sweep_points.h"
#include "gen/generator.h"
#include "platform/ini_file.h"
#include "platform/own_files.h"
#include "sim/demo.h"
#include "util/number_format.h"

namespace
{

constexpr int kChiffres = 10;

// The sweep as kovalt-acq shows it: its progress drawn over itself on a
// terminal, each failed point said on its own line, and the generator's
// frequency kept beside each point recorded.
class TVueBalayageOutil : public TPointsBalayage
{
public:
    explicit TVueBalayageOutil(TCycleMesure& cycle)
        : TPointsBalayage(cycle), terminal_(::isatty(STDERR_FILENO) == 1)
    {
    }
    ~TVueBalayageOutil() override { Efface(); }

    void Progression(const TPointBalayage& p) override
    {
        if (!terminal_) return;
        std::fprintf(stderr, "\r%s\x1b[K", TexteProgression(p).toUtf8().constData());
        std::fflush(stderr);
        ligne_ = true;
    }
    void PointEchoue(const TPointBalayage& p, const QString& raison) override
    {
        Efface();
        Signale(TexteEchec({p, raison}));
    }
    void Enregistre(const TPointBalayage& p) override
    {
        TPointsBalayage::Enregistre(p);
        frequencesGenerateur.push_back(p.frequenceGenerateur);
    }
    // Ends the progress line, so what follows starts its own.
    void Efface()
    {
        if (!std::exchange(ligne_, false)) return;
        std::fputs("\r\x1b[K", stderr);
        std::fflush(stderr);
    }

    std::vector<double> frequencesGenerateur;

private:
    bool terminal_;
    bool ligne_ = false;
};

// The "Multimètre" set-up: the window's kovalt.KV beside the settings, or
// the file given. False, said, when a file given is missing or unreadable.
bool LitMontage(Tgraphe& graphe, const QString& donne)
{
    const QString nom = donne.isEmpty() ? OwnFilePath(QStringLiteral(".KV")) : donne;
    const QString chemin = FichierConfigALire(nom);
    if (chemin.isEmpty()) {
        if (donne.isEmpty()) return true; // no set-up saved yet: the default channels
        Signale(QStringLiteral("configuration introuvable : %1").arg(donne));
        return false;
    }
    try {
        LitVoiesConfig(TIniFile(chemin, TIniEncoding::Cp1252), graphe);
    } catch (const std::exception& e) {
        Signale(QStringLiteral("Erreur lecture fichier configuration %1 : %2")
                    .arg(chemin, QString::fromLocal8Bit(e.what())));
        return false;
    }
    return true;
}

// The column of the values v holds, on ten significant digits.
template <typename Valeurs> TTexteValeur Colonne(const Valeurs& v)
{
    return [&v](QString& texte, qint32 r, QChar separateur) {
        AjouteFormatGeneral(texte, v[std::size_t(r)], kChiffres, 0, separateur);
    };
}

// f_gen, then the active channels in order, one row per point recorded.
QByteArray Csv(const Tgraphe& graphe, const std::vector<double>& fGen)
{
    TTableNommee table;
    table.Lignes = graphe.NbrePoints;
    table.EnTetes.push_back({QStringLiteral("f_gen"), QStringLiteral("Hz"), {}});
    table.Valeurs.push_back(Colonne(fGen));
    for (const Tvoie& v : graphe.voie) {
        if (!v.Active) continue;
        table.EnTetes.push_back({v.Nom, v.Unite, v.Signif});
        table.Valeurs.push_back(Colonne(v.valeur));
    }
    return TexteCsv(table).toUtf8();
}

} // namespace

int Balaie(TLiaisonOutil& liaison, const TOptionsOutil& o)
{
    Tgraphe graphe;
    if (!LitMontage(graphe, o.config)) return ssEchec;
    const QString port = o.simule ? liaison.PortGenerateurSimule() : o.portGenerateur;
    const TNomFamilleGen famille = o.generateur.value_or(fgScpi);
    TGenerateur generateur(famille, *LitAdresseGen(port),
                           o.simule ? sim::kDemoGeneratorBaud : o.vitesseGenerateur);

    TInterruption interruption;
    const auto fin = [&](int statut) {
        return interruption.Signal() ? StatutSignal(interruption.Signal()) : statut;
    };
    if (!liaison.Connecte()) return fin(ssEchec);

    VueMesureMuette muette;
    TCycleMesure cycle(liaison.canal, liaison.etat, graphe, muette);
    TVueBalayageOutil vue(cycle);
    TBalayage balayage(generateur, vue);
    QObject::connect(&interruption, &TInterruption::Recue, [&balayage] { balayage.Arrete(); });
    TIssueBalayage issue;
    liaison.canal.Tour.Essaie(cvBalayage, [&] { issue = balayage.Execute(o.plan); });
    vue.Efface();

    if (issue.fin == fbErreur || issue.fin == fbRefuse) Signale(issue.message);
    if (issue.fin == fbArrete) Signale(QStringLiteral("Balayage arrêté par l'utilisateur"));
    if (!issue.echoues.empty()) Signale(TexteIssue(issue));
    // What was recorded is written, whatever stopped the sweep.
    if (!EcritSortie(o.sortie, Csv(graphe, vue.frequencesGenerateur))) return fin(ssEchec);
    const bool reussi = issue.fin == fbTermine && issue.echoues.empty();
    return fin(reussi ? ssReussite : ssEchec);
}
