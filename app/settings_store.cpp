/*
 * Loads the link settings and channel names by laying the file over the registry, and saves the
 * same set to both. The two loaders fill one TParametres in place, so their order matters: the
 * file pass takes some of its defaults from what the registry pass left there. Values are written
 * as text to either store, under section and key names that must stay identical to those the
 * loaders ask for.
 */
#include "app/settings_store.h"

#include <vector>

#include "platform/ini_file.h"
#include "platform/own_files.h"
#include "platform/registry.h"

namespace
{

const QString kCle = QStringLiteral("Software\\Kovalt");
constexpr int kTicksIdentification = 54; // written for the record, never read

QString Voie(int i)
{
    return QStringLiteral("Voie%1").arg(i);
}
QString NomParDefaut(int i)
{
    return QStringLiteral("V%1").arg(i);
}

// One registry key read with the same textual rules as the file.
class TCleLue
{
public:
    // Reads pass only a value name, so they depend on the key last opened on the shared reg_:
    // finish with one TCleLue before building the next on the same registry.
    TCleLue(TRegistry& reg, const QString& sousCle) : reg_(reg)
    {
        ouverte_ = reg_.OpenKey(kCle + u'\\' + sousCle, true);
    }
    QString Texte(const QString& nom, const QString& defaut) const
    {
        // A value that exists but is empty comes back empty; defaut serves only when the value is
        // missing or the key did not open.
        return ouverte_ && reg_.ValueExists(nom) ? reg_.ReadString(nom) : defaut;
    }
    int Entier(const QString& nom, int defaut) const
    {
        bool ok = false;
        // A missing value becomes an empty text, which toInt rejects, as it does "9600x", so both
        // yield defaut.
        const int n = Texte(nom, QString()).toInt(&ok, 10);
        return ok ? n : defaut;
    }

private:
    TRegistry& reg_;
    bool ouverte_ = false;
};

} // namespace

void LitParametresRegistre(TParametres& p)
{
    TRegistry reg;
    {
        const TCleLue com(reg, QStringLiteral("COM"));
        p.numero = com.Entier(QStringLiteral("NUMBER"), 1);
        p.vitesse = com.Entier(QStringLiteral("Baud"), 9600);
        p.withCLS = com.Entier(QStringLiteral("CLS"), 0) != 0;
        p.handshake = com.Entier(QStringLiteral("Handshake"), 0);
    }
    for (int i = 1; i <= 4; ++i) {
        const TCleLue voie(reg, Voie(i));
        p.noms[i - 1] = voie.Texte(QStringLiteral("Nom"), NomParDefaut(i));
        p.signifs[i - 1] = voie.Texte(QStringLiteral("Signif"), QString());
    }
}

void LitParametresIni(TParametres& p)
{
    const TIniFile ini(SettingsFilePath());
    const QString com = QStringLiteral("COM");
    // With 3 and 19200 in the registry and no COM entries in the file, numero ends as 1 while
    // vitesse stays 19200, because only the second is passed as its own default.
    p.numero = ini.ReadInteger(com, QStringLiteral("NUMBER"), 1);
    p.vitesse = ini.ReadInteger(com, QStringLiteral("Baud"), p.vitesse);
    p.withCLS = ini.ReadBool(com, QStringLiteral("CLS"), p.withCLS);
    p.handshake = ini.ReadInteger(com, QStringLiteral("Handshake"), p.handshake);
    for (int i = 1; i <= 4; ++i) {
        p.noms[i - 1] = ini.ReadString(Voie(i), QStringLiteral("Nom"), NomParDefaut(i));
        p.signifs[i - 1] = ini.ReadString(Voie(i), QStringLiteral("Signif"), QString());
    }
}

TParametres LitParametres()
{
    TParametres p;
    try {
        LitParametresRegistre(p);
    } catch (...) {
        // An unreadable registry leaves what was read so far.
    }
    try {
        LitParametresIni(p);
    } catch (...) {
        // An unreadable file leaves the registry's values.
    }
    return p;
}

void EcritParametres(const TParametres& p)
{
    // One list of entries, in the order both stores hold them.
    struct TEntree {
        QString section, cle, valeur;
    };
    const QString com = QStringLiteral("COM");
    std::vector<TEntree> entrees = {
        {com, QStringLiteral("NUMBER"), QString::number(p.numero)},
        {com, QStringLiteral("IDN"), QString::number(kTicksIdentification)},
        {com, QStringLiteral("CLS"), p.withCLS ? QStringLiteral("1") : QStringLiteral("0")},
        {com, QStringLiteral("Baud"), QString::number(p.vitesse)},
        {com, QStringLiteral("Handshake"), QString::number(p.handshake)},
    };
    for (int i = 1; i <= 4; ++i) {
        entrees.push_back({Voie(i), QStringLiteral("Nom"), p.noms[i - 1]});
        entrees.push_back({Voie(i), QStringLiteral("Signif"), p.signifs[i - 1]});
    }
    try {
        TIniFile ini(SettingsFilePath());
        for (const TEntree& e : entrees) ini.WriteString(e.section, e.cle, e.valeur);
    } catch (...) {
        // A read-only program folder: the registry below still keeps the settings.
    }
    try {
        TRegistry reg;
        for (const TEntree& e : entrees) {
            // The section changes along the list, so the key is opened again before each value is
            // written.
            reg.OpenKey(kCle + u'\\' + e.section, true);
            reg.WriteString(e.cle, e.valeur);
        }
    } catch (...) {
        // Settings that cannot be kept are dropped without a word.
    }
}
