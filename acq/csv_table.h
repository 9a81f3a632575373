#pragma once

#include <QString>

#include "export/named_table.h"

// The table as CSV for data-analysis programs and spreadsheets: one line of
// names, then one row per line of the table, values separated by commas,
// LF after every line. A name holding a comma, a double quote or a line end
// is quoted, its quotes doubled. The values are the table's own texts with a
// decimal point, whatever the user's separator.
QString TexteCsv(const TTableNommee& table);
