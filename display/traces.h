#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

#include "export/table_reader.h"
#include "util/colour.h"

class TgrapheOsc;
struct TFamille;

// One curve of the traces window: a column of values, with its header and
// the digits its values were written with, its colour, and where the
// instrument's screen put it.
struct TCourbe {
    TColonneLue colonne;
    TCouleur couleur = 0;
    double parDivision = 1; // units per division at full view
    double centre = 0;      // the value on the middle line at full view
};

// What the traces window and the figures show: the values exactly as the
// file or the exports hold them. Plain data, copied from its source when it
// is made, so a new acquisition or another file never changes it under the
// drawing.
struct TTraces {
    // Time, or a file's first column: the horizontal axis. Its values are
    // those of each sample; parDivision and centre give the view of the
    // ten divisions at full view (centre is then the left edge).
    TCourbe abscisse;
    std::vector<TCourbe> voies;
    // An XY display: voies[0] drawn across against voies[1] up.
    bool xy = false;
    // The caption: the instrument (empty when the source does not say),
    // when the traces were taken (or the file last changed), the file.
    QString instrument;
    QDateTime date;
    QString fichier;

    qint32 Echantillons() const { return qint32(abscisse.colonne.Valeurs.size()); }
    bool Vide() const { return voies.empty() || Echantillons() == 0; }
};

// The last acquisition as its exports hold it: the time channel and every
// channel exported (active and read), each value the text a file of it
// would hold, all samples. The channels are named as the window's "Nom" and
// "Signif." boxes say, or as the channel objects do where a box is empty.
// The volts per division and the position are those of the instrument's
// screen, from the channel's scaling and the family's codes per division.
TTraces TracesAcquisition(const TgrapheOsc& graphe, const TFamille& famille,
                          const QByteArray& nomOscillo, const QDateTime& date, bool xy);

// An opened file: its first column across, the others against it, each
// scaled in a 1-2-5 step per division that holds all its values in the
// eight divisions, with zero on a grid line. Colours as the instrument's
// channels, by column.
TTraces TracesFichier(const TTableLue& table, const QString& nomFichier, const QDateTime& date);

// The smallest 1-2-5 step (1, 2 or 5 times a power of ten) not below x > 0.
double Pas125(double x);
