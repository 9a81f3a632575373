#pragma once

#include "acquisition/channel_set.h"
#include "export/named_table.h"

// Rows debut .. debut + lignes - 1 of the acquisition as a table of named
// columns: the time channel, then CH1 to CH4 when exported (active and read
// by the last acquisition), with the names, units and meanings the channel
// objects hold and their value texts. The values are read from graphe while
// the text is built, so graphe must outlive the table. No title.
TTableNommee TableOscillo(const TgrapheOsc& graphe, qint32 debut, qint32 lignes);
