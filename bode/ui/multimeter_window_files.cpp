// Files, clipboard and host transfers of the frequency-response window.

#include <QCheckBox>

#include "bode/config_file.h"
#include "bode/graph_table.h"
#include "bode/ui/multimeter_window.h"
#include "bode/ui/radio_group.h"
#include "export/ui/host_link_form.h"
#include "export/ui/page_info_dialog.h"
#include "link/link_state.h"
#include "platform/ini_file.h"
#include "platform/ui/dialog_owner.h"
#include "platform/ui/paint_box.h"
#include "util/decimal_separator.h"
#include "util/program_path.h"

namespace
{

const QStringList kFiltresConfig = {QStringLiteral("Configuration (*.kv *.KV)")};

} // namespace

// A cancel writes nothing, and a failure is shown here before it is returned. dataSaved is left to
// the callers, because they treat a cancel differently.
TMultimetreForm::TSauvegarde TMultimetreForm::SauveDonnees()
{
    const QString nom = ChoisitFichier(
        {true,
         QStringLiteral("Sauvegarde données"),
         {QStringLiteral("Tracelia (*.rw3)"), QStringLiteral("Tableur ASCII (*.txt)")},
         QStringLiteral("RW3")});
    if (nom.isEmpty()) return TSauvegarde::annulee;
    QString erreur;
    const bool ecrit = graphe.SaveData(nom, DecimalSeparator(), &erreur);
    // The points are now in frequency order.
    Oscillo->update();
    if (ecrit) return TSauvegarde::faite;
    MontreMessage(erreur);
    return TSauvegarde::echouee;
}

void TMultimetreForm::SaveItemClick()
{
    // Asked on leaving: a cancel is an answer too, but a failed write is not.
    if (SauveDonnees() != TSauvegarde::echouee) dataSaved = true;
}

void TMultimetreForm::FileSaveBtnClick()
{
    // Unlike SaveItemClick, a cancel leaves dataSaved as it was, so unsaved points still bring up
    // the question on leaving.
    if (SauveDonnees() == TSauvegarde::faite) dataSaved = true;
}

void TMultimetreForm::ExitItemClick()
{
    // The question comes only with points not yet saved. "Non" makes the whole condition false and
    // the program closes; "Oui" followed by a failed write leaves dataSaved false and the window
    // open.
    if (graphe.NbrePoints > 0 && !dataSaved && Confirme(QStringLiteral("Sauvegarde"))) {
        SaveItemClick();
        // The points would go with the program: stay for another try.
        if (!dataSaved) return;
    }
    if (liens_.FermeProgramme) liens_.FermeProgramme();
}

void TMultimetreForm::ClipSaveBtnClick()
{
    liens_.formDDE.EnvoieDonneesMult(TablePressePapiers(graphe), false);
    // A copy to the clipboard counts as saving: "Quitter" no longer asks until "Enregistrer"
    // clears the flag.
    dataSaved = true;
}

void TMultimetreForm::TraceliaSaveBtnClick()
{
    if (ExecutePour(liens_.constanteDlg, this) == QDialog::Accepted)
        liens_.formDDE.EnvoieDonneesMult(TablePressePapiers(graphe), true);
    // Moves the choice from "Nouveau fichier" (0) to "Nouvelle page" (1).
    NewPageCB->SetItemIndex(1);
    dataSaved = true;
}

void TMultimetreForm::SauveConfigItemClick()
{
    const QString nom = ChoisitFichier(
        {true, QStringLiteral("Sauvegarde configuration"), kFiltresConfig, QStringLiteral("kv")});
    if (!nom.isEmpty()) EcritConfig(nom);
}

void TMultimetreForm::ChargeconfigItemClick()
{
    MetAJourCommandes();
    const QString nom = ChoisitFichier(
        {false, QStringLiteral("Lecture configuration"), kFiltresConfig, QStringLiteral("kv")});
    if (!nom.isEmpty()) LitConfig(nom);
}

void TMultimetreForm::LitConfig(const QString& NomFichier)
{
    FichierConfig = NomFichier;
    if (NomFichier.isEmpty()) return;
    const QString chemin = FichierConfigALire(NomFichier);
    // FichierConfig keeps a name even when no file is found: "essai.txt" then becomes "essai.KV",
    // and the present set-up stays as it is.
    FichierConfig = chemin.isEmpty() ? ChangeExtension(NomFichier, QStringLiteral(".KV")) : chemin;
    if (chemin.isEmpty()) return;
    try {
        const TIniFile ini(chemin, TIniEncoding::Cp1252);
        // A change of the box runs MesureCBClick at once, before the channels are read;
        // AfficheVoies below then shows them and sets the timer again. If a later read throws,
        // what was already applied stays.
        MesureCB->setChecked(LitMesureConfig(ini));
        LitVoiesConfig(ini, graphe);
        ModeleBode = LitReglageBode(ini);
        AfficheVoies();
    } catch (const std::exception&) {
        MontreMessage(QStringLiteral("Erreur lecture fichier configuration"));
    }
}

void TMultimetreForm::EcritConfig(const QString& NomFichier)
{
    // The name actually written is remembered, which may differ from the one asked for.
    FichierConfig = FichierConfigAEcrire(NomFichier);
    try {
        TIniFile ini(FichierConfig, TIniEncoding::Cp1252);
        // The box is saved as ticked only if the current family offers continuous updating, so a
        // hidden tick is not carried into the file.
        EcritConfigFichier(ini, graphe,
                           MesureCB->isChecked() && liens_.etat.famille->miseAJourContinue,
                           &ModeleBode);
    } catch (const std::exception& e) {
        // On closing as on "Sauve config.": a set-up lost is said.
        MontreMessage(QStringLiteral("La configuration n'a pas pu être enregistrée :\n") +
                      QString::fromStdString(e.what()));
    }
}
