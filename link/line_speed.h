#pragma once

#include <QString>
#include <optional>

// A line speed written on a command line (--baud): the speed when it is one
// the program offers (kVitesses), otherwise nothing and the reason, in
// French, in *erreur.
std::optional<qint32> LitVitesse(const QString& texte, QString* erreur);
