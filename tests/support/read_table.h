#pragma once

#include <gtest/gtest.h>

#include "export/table_reader.h"

// The table those bytes read as under that name; a failure of the test,
// with the reader's message, when they do not read.
inline TTableLue TableDesOctets(const QString& nom, const QByteArray& octets)
{
    QString erreur;
    const std::optional<TTableLue> t = LitOctetsTable(nom, octets, &erreur);
    EXPECT_TRUE(t) << erreur.toStdString();
    return t.value_or(TTableLue{});
}
