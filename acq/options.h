#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "bode/filter_model.h"
#include "gen/generator_family.h"
#include "gen/sweep_plan.h"
#include "link/link_settings.h"
#include "sim/model.h"

// What kovalt-acq was asked to do, read from its command line.

enum TCommandeOutil { coAucune, coIdentifie, coAcquiert, coMesure, coBalaie, coBode };

// The forms an acquisition is written in: the two of "Enregistrer", and a
// CSV for programs that read numbers with a point.
enum TFormeSortie { fsAnalyse, fsTableau, fsCsv };

// One measurement of "measure": a catalogue keyword, the input measured and,
// for a phase on the MTX family, the reference input ("PHAS:2,1").
struct TMesureDemandee {
    QByteArray motCle;
    int voie = 1;
    int reference = 1;
    QString texte; // as the user wrote it, for messages
};

struct TOptionsOutil {
    bool aide = false;
    bool version = false;
    QString erreur;   // bad usage: why, in French
    QString reglages; // --settings: the folder of this run's settings, as for kovalt

    // The line; what is not given comes from the program's settings.
    std::optional<int> port;        // "COM" n
    QString chemin;                 // a device path given for the port
    std::optional<qint32> vitesse;  // one of the offered speeds
    std::optional<ThandShake> flux; // xon, dtr, none
    std::optional<sim::Model> simule;

    TCommandeOutil commande = coAucune;

    // acquire
    QString sortie = QStringLiteral("-"); // "-" is standard output
    TFormeSortie forme = fsCsv;
    QChar decimale;        // null: the user's, or "." for CSV and readings
    QString image;         // --image: the figure written beside the data, .png, .svg or .pdf
    int repetitions = 1;   // --repeat: acquisitions on the one open line
    double intervalle = 0; // --interval: seconds from one acquisition's start to the next

    // measure
    std::vector<TMesureDemandee> mesures;

    // sweep: the generator (with --simulate, the simulated one, of this
    // family), the plan, the "Multimètre" set-up to measure with (empty:
    // the window's own kovalt.KV)
    std::optional<TNomFamilleGen> generateur;
    QString portGenerateur;
    qint32 vitesseGenerateur = 0; // 0: the family's usual speed
    TPlanBalayage plan;
    QString config;

    // bode
    QString fichier;                    // the table read
    QString nomVe, nomVs, nomPhase;     // --ve, --vs, --phase: columns by name
    std::optional<TGenreFiltre> modele; // --model: the fit
};

// At most as many measurements as the "Multimètre" has channels.
inline constexpr int kMesuresMax = 5;

// The name of the n-th file of a series: the one "%d" of modele (with its
// width, as "%03d") replaced by n; modele as it is when it has none.
QString NomNumerote(const QString& modele, int n);
// The name holds one "%d" (or "%03d"...).
bool EstNumerote(const QString& modele);

// args without the program name.
TOptionsOutil LitOptions(const QStringList& args);

// "FREQ:1", "PHAS:2,1": the keyword, the input 1 to 4, the reference 1 to 4.
std::optional<TMesureDemandee> LitMesure(const QString& texte);

extern const char kAideOutil[];
