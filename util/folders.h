#pragma once

#include <QString>

// The path ending with "/"; an empty path stays empty.
QString AjouteSeparateur(const QString& path);

// Special folders by the identifiers the program was written with: 5 is the
// user's documents folder, 26 the user's application-data folder
// (~/.local/share). On success result becomes the folder's path ending with
// "/"; any other identifier, or a folder the system does not know, leaves
// result as it was passed.
void DossierSpecial(int id, QString& result);

// Start-up step: makes sure a folder "Tracelia" exists in the documents and
// the application-data folders, for the analysis host. Only the last level
// is created; a folder that cannot be made is left missing, without a word.
void CreeDossiersTracelia();
