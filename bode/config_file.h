#pragma once

#include <QString>

class TIniFile;
class Tgraphe;
struct TReglageBode;

// The ".kv" files of the frequency-response mode: the five channel
// definitions and the continuous-update switch, in Windows-1252.
//
// Names keep what a user sees on Windows, where the extension's case does
// not matter: whatever extension is given, the file is x.KV, and an
// existing x.kv (or x.Kv, x.kV) is that same file.

// The file to read for a chosen name: the name itself when it exists with a
// ".kv" extension in any case, else an existing x.KV, x.kv, x.Kv or x.kV;
// empty when there is none.
QString FichierConfigALire(const QString& nom);
// The file to write: the existing case variant of x.KV, else x.KV.
QString FichierConfigAEcrire(const QString& nom);

// "MESURE" of section "Kovalt"; false when missing or not an integer.
bool LitMesureConfig(const TIniFile& ini);
// Sections Voie0 to Voie4 into the graph's channels; every key missing or
// unreadable takes its default from VoiesDefaut (Numéro 1, Duree 200), and
// so does an input ("Numéro") other than 1 to 4.
void LitVoiesConfig(const TIniFile& ini, Tgraphe& graphe);
// Every key, in the order of the file, and the Bode diagram's model when
// given (else its section stays as the file has it), in one rewrite of it;
// throws EIniFileException when that fails, and the file is then as it was.
void EcritConfigFichier(TIniFile& ini, const Tgraphe& graphe, bool mesure,
                        const TReglageBode* bode = nullptr);
