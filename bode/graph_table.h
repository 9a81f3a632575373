#pragma once

#include "export/named_table.h"

class Tgraphe;

// The recorded points as the tables the export layer writes. The value
// texts read the graph when the table is written, so the graph must
// outlive the table's use.

// A data file: in the analysis form the frequency with 7 digits in every
// row, the active measurements with 5, each column's comment as its
// meaning; in the tab-separated form every active channel with 6 digits
// and its catalogue meaning.
TTableNommee TableFichier(const Tgraphe& graphe, TFormeFichier forme);

// The clipboard: every active channel with 6 digits and its catalogue meaning.
TTableNommee TablePressePapiers(const Tgraphe& graphe);
