/*
 * Finds, reads and writes the settings files of the frequency-response window. A chosen name is
 * first turned into a real path, by one function for reading and another for writing, which share
 * the search for case variants. The channel reader and the writer then walk the graph's channels
 * with the same section and key names, so a key renamed in one must be renamed in the other.
 * Reading falls back on VoiesDefaut key by key, so a partial file still fills every channel.
 */
#include "bode/config_file.h"

#include <QFileInfo>

#include "bode/graph.h"
#include "bode/model_setup.h"
#include "platform/ini_file.h"
#include "util/cp1252.h"
#include "util/local_number.h"
#include "util/program_path.h"

namespace
{

constexpr int kDureeParDefaut = 200;
constexpr int kNumeroVoieMax = 4;
const QString kSectionKovalt = QStringLiteral("Kovalt");
const QString kMesure = QStringLiteral("MESURE");

QString Section(std::size_t i)
{
    return QStringLiteral("Voie%1").arg(i);
}

// Reads the value as text and parses it here, so that text LitReelLocal cannot turn into a number
// gives def, as a missing key does.
double LitReelConfig(const TIniFile& ini, const QString& section, const QString& cle, double def)
{
    return LitReelLocal(ini.ReadString(section, cle, QString()).trimmed()).value_or(def);
}

bool ExtensionKv(const QString& nom)
{
    return FileExtension(nom).compare(u".kv", Qt::CaseInsensitive) == 0;
}

QString VarianteExistante(const QString& nom)
{
    // The order decides when several variants exist side by side: x.KV wins over x.kv.
    for (const char* ext : {".KV", ".kv", ".Kv", ".kV"}) {
        const QString chemin = ChangeExtension(nom, QLatin1String(ext));
        if (QFileInfo::exists(chemin)) return chemin;
    }
    return {};
}

} // namespace

QString FichierConfigALire(const QString& nom)
{
    // The exact name comes before the variants, so choosing x.kv reads x.kv even if x.KV is there
    // too. A name with another extension, such as x.txt, is never read itself.
    if (ExtensionKv(nom) && QFileInfo::exists(nom)) return nom;
    return VarianteExistante(nom);
}

QString FichierConfigAEcrire(const QString& nom)
{
    const QString existant = VarianteExistante(nom);
    return existant.isEmpty() ? ChangeExtension(nom, QStringLiteral(".KV")) : existant;
}

bool LitMesureConfig(const TIniFile& ini)
{
    return ini.ReadBool(kSectionKovalt, kMesure, false);
}

void LitVoiesConfig(const TIniFile& ini, Tgraphe& graphe)
{
    // The same index serves the channel, its defaults and its section, so VoiesDefaut needs an
    // entry for each channel of the graph.
    for (std::size_t i = 0; i < graphe.voie.size(); ++i) {
        const TvoieRecord& d = VoiesDefaut[i];
        const QString s = Section(i);
        Tvoie& v = graphe.voie[i];
        v.Nom = ini.ReadString(s, QStringLiteral("Nom"), QString::fromUtf16(d.Nom));
        v.Unite = ini.ReadString(s, QStringLiteral("Unite"), QString::fromUtf16(d.Unite));
        v.Signif = ini.ReadString(s, QStringLiteral("Signif"), QString::fromUtf16(d.Signif));
        // Commands are held as Windows-1252 bytes, unlike the names and units; EcritConfigFichier
        // converts them back with FromCp1252.
        v.Command =
            ToCp1252(ini.ReadString(s, QStringLiteral("Command"), QLatin1String(d.Command)));
        v.CommandMTX =
            ToCp1252(ini.ReadString(s, QStringLiteral("CommandMtx"), QLatin1String(d.CommandMTX)));
        v.Active = ini.ReadBool(s, QStringLiteral("Active"), d.Active);
        v.Positive = ini.ReadBool(s, QStringLiteral("Positive"), d.Positive);
        v.mini = LitReelConfig(ini, s, QStringLiteral("Mini"), d.mini);
        v.maxi = LitReelConfig(ini, s, QStringLiteral("Maxi"), d.maxi);
        // An input the instrument does not have reads as missing: it would
        // name a status panel and a command input that do not exist.
        const int numero = ini.ReadInteger(s, QStringLiteral("Numéro"), 1);
        // The range is checked on the int, before the conversion to TNumeroVoie: 4 is kept, 0 or 5
        // becomes 1.
        v.NumVoie = numero >= 1 && numero <= kNumeroVoieMax ? TNumeroVoie(numero) : 1;
        v.duree = ini.ReadInteger(s, QStringLiteral("Duree"), kDureeParDefaut);
    }
}

void EcritConfigFichier(TIniFile& ini, const Tgraphe& graphe, bool mesure, const TReglageBode* bode)
{
    TIniBatch lot(ini);
    ini.WriteBool(kSectionKovalt, kMesure, mesure);
    for (std::size_t i = 0; i < graphe.voie.size(); ++i) {
        const QString s = Section(i);
        const Tvoie& v = graphe.voie[i];
        ini.WriteString(s, QStringLiteral("Nom"), v.Nom);
        ini.WriteString(s, QStringLiteral("Unite"), v.Unite);
        ini.WriteString(s, QStringLiteral("Signif"), v.Signif);
        ini.WriteString(s, QStringLiteral("Command"), FromCp1252(v.Command));
        ini.WriteString(s, QStringLiteral("CommandMtx"), FromCp1252(v.CommandMTX));
        ini.WriteBool(s, QStringLiteral("Active"), v.Active);
        ini.WriteBool(s, QStringLiteral("Positive"), v.Positive);
        ini.WriteString(s, QStringLiteral("Mini"), TexteReelCourt(v.mini));
        ini.WriteString(s, QStringLiteral("Maxi"), TexteReelCourt(v.maxi));
        ini.WriteInteger(s, QStringLiteral("Numéro"), v.NumVoie);
        ini.WriteInteger(s, QStringLiteral("Duree"), v.duree);
    }
    // Has to come before Commit, so that the model goes out in the same rewrite as the channels.
    if (bode) EcritReglageBode(ini, *bode);
    lot.Commit();
}
