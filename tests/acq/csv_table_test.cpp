#include <gtest/gtest.h>

#include "acq/csv_table.h"

// One line of names, then the rows, commas between and LF after each; names
// that would break a field are quoted.
TEST(TableCsv, NamesThenRowsAndQuotesWhatWouldBreakAField)
{
    TTableNommee table;
    table.Titre = "Kovalt MTX3354"; // no place in a CSV
    table.EnTetes = {{"t", "s", "temps"}, {"U,e", "V", "entrée"}, {"dit \"s\"", "V", ""}};
    table.Valeurs = {
        [](QString& texte, qint32 r, QChar) { texte += QString::number(r); },
        [](QString& texte, qint32 r, QChar) { texte += QStringLiteral("0.%1").arg(r); },
        [](QString& texte, qint32, QChar) { texte += QStringLiteral("-1E-05"); }};
    table.Lignes = 2;
    EXPECT_EQ(TexteCsv(table), "t,\"U,e\",\"dit \"\"s\"\"\"\n"
                               "0,0.0,-1E-05\n"
                               "1,0.1,-1E-05\n");
    table.Lignes = 0;
    EXPECT_EQ(TexteCsv(table), "t,\"U,e\",\"dit \"\"s\"\"\"\n");
}
