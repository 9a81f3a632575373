#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "bode/channel.h"

using TListeVoies = std::vector<std::unique_ptr<Tvoie>>;

// The measurements a user may assign to a channel, in file order: section
// "Index" of the settings file names one section per entry ("0", "1", ...).
// Only Nom, Unite, Command, CommandMTX, Signif and duree are filled. Empty
// when the file or its "Index" section is missing, or the file cannot be
// read (no permission, a folder of that name); *message then says which,
// as the user is told that the frequency-response mode cannot run.
TListeVoies LitCatalogue(const QString& fichierIni, QString* message = nullptr);

// The catalogue of the program's own settings file, as the channel dialog
// and kovalt-acq load it; when there is none, dit is told why, in the words
// the user reads.
TListeVoies CatalogueDesReglages(const std::function<void(const QString&)>& dit);

// Makes v measure what entry e of the catalogue measures, under e's name.
void PrendMesure(Tvoie& v, const Tvoie& e);
