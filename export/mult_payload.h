#pragma once

#include <QByteArray>
#include <QString>

#include "export/named_table.h"

// The clipboard text of the frequency-response points: program path,
// "Acquisition par oscillo " and the identification (whatever the page
// choice), then the table's names, units, meanings and rows, a tab after
// every item and CRLF after every line, the values with separateur. The
// table's title is not used.
QString TexteMult(const QByteArray& identiteScope, const TTableNommee& table, QChar separateur);
