#pragma once

#include <QByteArray>
#include <QString>

// What a command writes, to standard output ("-") or to the file as
// "Enregistrer" writes it: whole or not at all. False, said on standard
// error, when it could not be written; a reader of standard output that
// left (a pipe into head) is not told about.
bool EcritSortie(const QString& sortie, const QByteArray& octets);
