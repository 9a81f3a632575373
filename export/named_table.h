#pragma once

#include <QString>
#include <functional>
#include <vector>

// What both windows save and copy: a table of named columns. The writers
// only lay it out; each window decides what goes in, and the value texts are
// asked for row by row while the text is built, so nothing is copied first.
// A writer passes its form's decimal separator to the value texts.

// The header of one variable: name, unit and the meaning as this form writes it.
struct TEnTeteColonne {
    QString Nom;
    QString Unite;
    QString Signif;
};

// Appends the value text of one row (0 .. Lignes - 1) of one column to
// texte, with the decimal separator given.
using TTexteValeur = std::function<void(QString& texte, qint32 ligne, QChar separateur)>;

// EnTetes and Valeurs are separate lists because a frequency-response
// analysis file writes the frequency in every row even when its header is
// left out; everywhere else they go together.
struct TTableNommee {
    QString Titre;                       // first line of the tab-separated form
    bool Trigo = false;                  // analysis form: a "£1 TRIGO" section holding "1"
    std::vector<TEnTeteColonne> EnTetes; // n, the variables of the header
    std::vector<TTexteValeur> Valeurs;   // the values of one row, in order
    qint32 Lignes = 0;                   // m
};

// The analysis file Tracelia opens, or a tab-separated table for spreadsheets.
enum TFormeFichier { ffAnalyse, ffTableau };

// ffAnalyse for a file name whose extension (from its last ".") is ".RW3"
// in any case; ffTableau for anything else, no extension included.
TFormeFichier FormeFichier(const QString& nomFichier);

// The whole file, CRLF after every line, the values with separateur.
QString TexteFichier(const TTableNommee& table, TFormeFichier forme, QChar separateur);

// Appends the names, units, meanings and rows, a tab after every item: the
// body shared by the table file and the clipboard payloads.
void AjouteColonnes(QString& texte, const TTableNommee& table, QChar separateur);

// Writes the file in the form its name asks for, in Windows-1252, all at
// once: a failure leaves a file of that name as it was. False on failure,
// with the message for the user in *erreur.
bool EcritTable(const QString& nomFichier, const TTableNommee& table, QChar separateur,
                QString* erreur);

// Writes octets as the file nomFichier in the same way.
bool EcritFichier(const QString& nomFichier, const QByteArray& octets, QString* erreur);
