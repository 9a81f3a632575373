#pragma once

#include <QByteArray>
#include <QString>

#include "acquisition/channel_set.h"
#include "export/osc_steps.h"

// What the page-information dialog holds for the next export.
struct TRenseignementsPage {
    QString NomConst; // name of the page parameter
    QString UniteConst;
    QString ValeurConst; // as typed, read with LitReel
    QString Commentaire;
    bool NouvellePage = false; // "Nouvelle page" rather than "Nouveau fichier"
};

// Everything an oscilloscope export reads besides the acquisition.
struct TExportOsc {
    TRenseignementsPage page;
    QByteArray identiteScope; // the last identification of the instrument
    bool unePeriode = false;  // keep one turn of an XY trace
};

struct TPayloadOsc {
    QString texte;
    TFenetreOsc fenetre;
};

// Appends the page parameter (an empty line, then name, unit and value,
// each followed by a tab) when it has a name and a value that reads as a
// number; otherwise nothing, without a word: an unreadable value just
// drops the parameter.
void AjouteParametre(QString& texte, const TRenseignementsPage& page, QChar separateur);

// The clipboard text of the acquisition: program path, identification
// (only for a new file), comment, names, units, meanings, one row per
// sample of the window, the page parameter; CRLF after every line, the
// numbers with separateur. Renames the channels, may compact the record and
// decides the window first, so it changes graphe for good.
TPayloadOsc TexteOscillo(TgrapheOsc& graphe, const TExportOsc& options, QChar separateur);
