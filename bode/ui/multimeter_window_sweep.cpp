// The automatic sweep of the frequency-response window.

#include <QLabel>
#include <QToolButton>

#include "bode/sweep_points.h"
#include "bode/ui/multimeter_window.h"
#include "bode/ui/sweep_dialog.h"
#include "gen/generator.h"
#include "link/command_channel.h"
#include "platform/ui/dialog_owner.h"

namespace
{

// The sweep as the window shows it: its progress and its failed points in
// the status bar, each recorded point unsaved data.
class TVueBalayageFenetre : public TPointsBalayage
{
public:
    TVueBalayageFenetre(TCycleMesure& cycle, QLabel& statut, bool& dataSaved)
        : TPointsBalayage(cycle), statut_(statut), dataSaved_(dataSaved)
    {
    }

    void Progression(const TPointBalayage& p) override { Statut(TexteProgression(p)); }
    void PointEchoue(const TPointBalayage& p, const QString& raison) override
    {
        Statut(TexteEchec({p, raison}));
    }
    void Enregistre(const TPointBalayage& p) override
    {
        TPointsBalayage::Enregistre(p);
        dataSaved_ = false;
    }

    void Statut(const QString& texte)
    {
        statut_.setText(texte);
        statut_.setToolTip(texte); // read whole under the pointer
    }

private:
    QLabel& statut_;
    bool& dataSaved_;
};

bool MemeGenerateur(const TReglagesGenerateur& a, const TReglagesGenerateur& b)
{
    return a.famille == b.famille && a.port == b.port && a.vitesse == b.vitesse;
}

} // namespace

TReglagesGenerateur TMultimetreForm::AGarder(const TReglagesGenerateur& choisis) const
{
    // The run's own generator is for the run: the settings keep the user's.
    if (!GenerateurDuLancement || !MemeGenerateur(choisis, *GenerateurDuLancement)) return choisis;
    const TReglagesGenerateur enregistres = LitReglagesGenerateur();
    TReglagesGenerateur r = choisis;
    r.famille = enregistres.famille;
    r.port = enregistres.port;
    r.vitesse = enregistres.vitesse;
    return r;
}

void TMultimetreForm::BalayageBtnClick()
{
    TReglagesGenerateur r = LitReglagesGenerateur();
    if (GenerateurDuLancement) {
        r.famille = GenerateurDuLancement->famille;
        r.port = GenerateurDuLancement->port;
        r.vitesse = GenerateurDuLancement->vitesse;
    }
    BalayageDlg->dejaEnregistres = graphe.NbrePoints;
    BalayageDlg->Montre(r);
    if (ExecutePour(*BalayageDlg, this) != QDialog::Accepted) return;
    const TReglagesGenerateur choisis = BalayageDlg->Reglages();
    EcritReglagesGenerateur(AGarder(choisis));
    // One long conversation on the line, behind a tick or a reading under
    // way once it is over.
    liens_.canal.Tour.Demande(cvBalayage, this, [this, choisis] { Balaye(choisis); });
}

void TMultimetreForm::Balaye(const TReglagesGenerateur& r)
{
    const std::optional<TAdresseGen> adresse = LitAdresseGen(r.port);
    if (!adresse || balayage_) return; // the dialog took only a readable port
    if (liens_.etat.OscilloNonBranche) {
        // Every reading would wait its time-out for nothing.
        MontreMessage(QStringLiteral("Balayage impossible : aucun oscilloscope ne répond"));
        return;
    }
    TGenerateur generateur(r.famille, *adresse, r.vitesse);
    TVueBalayageFenetre vue(cycle, *Panels[4], dataSaved);
    TBalayage balayage(generateur, vue);
    balayage_ = &balayage;
    MetAJourCommandes();
    const TIssueBalayage issue = balayage.Execute(r.plan, graphe.NbrePoints);
    balayage_ = nullptr;
    MetAJourCommandes();
    vue.Statut(TexteIssue(issue));
    // Said in a box too: the status line's next tick would not keep it.
    if (issue.fin == fbErreur || issue.fin == fbRefuse)
        MontreMessage(issue.message);
    else if (!issue.echoues.empty())
        MontreMessage(TexteIssue(issue));
}
