#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "export/named_table.h"

// What the program saved, read back: the analysis files and tab-separated
// tables "Enregistrer" writes in both windows, and the CSV of kovalt-acq
// (or any CSV whose first line names its columns). Each value is the
// number its text says, read the same under any locale and with either
// decimal separator, since a file keeps the separator of whoever wrote it.

// One column: its header and its values, with how its texts were written,
// so that a value, or the difference of two, is shown with the file's digits.
struct TColonneLue {
    TEnTeteColonne EnTete;
    std::vector<double> Valeurs; // NaN where the file says "NAN" (or a CSV field is empty)
    int Chiffres = 1;            // the most significant digits of one of its texts
    int Derniere = 0;            // decimal exponent of the finest last digit among them
};

enum TFormeLue { flAnalyse, flTableau, flCsv };

struct TTableLue {
    TFormeLue Forme = flTableau;
    QString Titre;      // a table's first line: "Kovalt MTX3354", "HP54600"; empty otherwise
    bool Trigo = false; // an analysis file of the "Multimètre" (its "£1 TRIGO" section)
    std::vector<TColonneLue> Colonnes;
    qint32 Lignes = 0;
};

// Reads nomFichier: an analysis file when its first line says so, a CSV
// when its name ends in ".csv", a tab-separated table otherwise. Nothing,
// with the reason in *erreur (in French, naming the file and the line),
// when it is none of them or a line does not read.
std::optional<TTableLue> LitTable(const QString& nomFichier, QString* erreur);

// The same from the bytes of a file called nomFichier.
std::optional<TTableLue> LitOctetsTable(const QString& nomFichier, const QByteArray& octets,
                                        QString* erreur);

// The table a file of t would read back as: every value text read as a
// number, the texts of t's columns asked for once each.
TTableLue TableLue(const TTableNommee& t);
