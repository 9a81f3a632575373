/*
 * Assembles a complete recording window for tests, with a simulated link in place of the
 * instrument and callbacks in place of message boxes, file dialogs and the main window. Tests
 * preset reponse and fichierChoisi, act on the window through * or ->, then inspect the recorded
 * lists. The callbacks hold the fixture's address, so it has to stay where it was built.
 */
#pragma once

#include <QFile>
#include <QStringList>
#include <vector>

#include "bode/ui/channel_dialog.h"
#include "bode/ui/frequency_dialog.h"
#include "bode/ui/multimeter_window.h"
#include "export/ui/host_link_form.h"
#include "export/ui/page_info_dialog.h"
#include "platform/own_files.h"
#include "support/sim_link.h"

// The frequency-response window as the program makes it, on a simulated
// instrument, with every question it asks answered and recorded.
struct FenetreBode {
    explicit FenetreBode(sim::Model modele, bool ouvre = true)
        : lien(modele), voiesDlg(lien.etat, nullptr, [](const QString&) {})
    {
        // Left closed, the link makes every reading fail, which suits tests of the controls and of
        // the error path.
        if (ouvre) lien.Ouvre();
        formDDE.ConstanteDlg = &constanteDlg;
        formDDE.etat = &lien.etat;
        formDDE.MontreMessage = [this](QMessageBox::Icon, const QString&, const QString& texte) {
            messagesDDE << texte;
        };
        fenetre = std::make_unique<TMultimetreForm>(TLiensMultimetre{
            lien.canal, lien.etat, voiesDlg, voieXDlg, constanteDlg, formDDE,
            [this](bool actif) { acquerir.push_back(actif); }, [this] { ++fermetures; },
            [this](const QString& hint) { hints << hint; }});
        fenetre->MontreMessage = [this](const QString& m) { messages << m; };
        fenetre->Confirme = [this](const QString& q) {
            questions << q;
            return reponse;
        };
        fenetre->ChoisitFichier = [this](const TChoixFichier& c) {
            choix.push_back(c);
            return fichierChoisi;
        };
    }
    TMultimetreForm& operator*() { return *fenetre; }
    TMultimetreForm* operator->() { return fenetre.get(); }

    // Members are built in this order: the link precedes voiesDlg, which takes its state, and the
    // window comes after the link and dialogs it refers to, so it is destroyed before them.
    SimLink lien;
    TVoiesDlg voiesDlg;
    TVoieXDlg voieXDlg;
    TConstanteDlg constanteDlg;
    TFormDDE formDDE;
    std::unique_ptr<TMultimetreForm> fenetre;

    QStringList messages, messagesDDE, questions, hints;
    std::vector<bool> acquerir;
    int fermetures = 0;
    // By default questions are answered no and, with an empty fichierChoisi, file dialogs count as
    // cancelled.
    bool reponse = false;
    QString fichierChoisi;
    std::vector<TChoixFichier> choix;
};

// The program's own configuration.
inline QString ConfigProgramme()
{
    return OwnFilePath(".KV");
}
