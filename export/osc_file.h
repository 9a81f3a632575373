#pragma once

#include <QByteArray>
#include <QString>

#include "acquisition/channel_set.h"
#include "export/named_table.h"

// The acquisition as every file of it holds it: the rows of the exported
// channels, titled "Kovalt " and the model name for the tab-separated form.
// The channels are first named from their boxes (RenommeVoies), as the
// clipboard names them, so graphe keeps those names; the last sample is
// left out, as files have always had it.
TTableNommee TableFichierOscillo(TgrapheOsc& graphe, const QByteArray& nomOscillo);

// Saves the acquisition under nomFichier: an analysis file for ".rw3", the
// tab-separated table otherwise, the values with separateur. False with the
// user's message in *erreur when the file could not be written; an older
// file of that name is then left whole.
bool SaveData(const QString& nomFichier, TgrapheOsc& graphe, const QByteArray& nomOscillo,
              QChar separateur, QString* erreur);
