#pragma once

#include "export/named_table.h"

class Tgraphe;

// The first line of the tab-separated table of the recorded points, which
// marks it as the "Multimètre"'s.
inline const QString kTitreTableauMultimetre = QStringLiteral("HP54600");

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
