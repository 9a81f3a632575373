#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "sim/model.h"

// What kovalt was asked for on its command line. Read before anything
// else, so that a bad line, --help and --version need no display.
struct TOptionsProgramme {
    bool aide = false;
    bool version = false;
    bool demarrageSeul = false; // --start-only
    QString reglages;           // --settings: the folder of this run's settings
    std::optional<sim::Model> simule;
    std::optional<qint32> vitesse; // --baud: the line speed of this run
    QString fichier;               // a saved file to open (TOscilloForm::OuvreFichier)
    QString erreur;                // bad usage: why, in French
};

// args without the program name. An option takes its value as the next
// argument or after "="; the model of --simulate is optional.
TOptionsProgramme LitOptionsProgramme(const QStringList& args);

// What a bad command line prints after saying why.
extern const char kUsageProgramme[];
