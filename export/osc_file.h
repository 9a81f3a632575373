#pragma once

#include <QByteArray>
#include <QString>

#include "acquisition/channel_set.h"
#include "export/named_table.h"

// The acquisition as every file of it holds it: the rows of the exported
// channels, titled "Kovalt " and the model name for the tab-separated form.
// The names, units and meanings are those the channel objects hold (the
// window's boxes reach them only through a clipboard or host export); the
// last sample is left out, as files have always had it.
TTableNommee TableFichierOscillo(const TgrapheOsc& graphe, const QByteArray& nomOscillo);

// Saves the acquisition under nomFichier: an analysis file for ".rw3", the
// tab-separated table otherwise. False with the user's message in *erreur
// when the file could not be written; an older file of that name is then
// left whole.
bool SaveData(const QString& nomFichier, const TgrapheOsc& graphe, const QByteArray& nomOscillo,
              QString* erreur);
