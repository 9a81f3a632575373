#include "link/settings_store.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "link/command_channel.h"
#include "platform/ini_file.h"
#include "platform/own_files.h"
#include "platform/registry.h"

namespace
{

const QString kCle = QStringLiteral("Software\\Kovalt");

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
    TCleLue(TRegistry& reg, const QString& sousCle) : reg_(reg)
    {
        ouverte_ = reg_.OpenKey(kCle + u'\\' + sousCle, true);
    }
    QString Texte(const QString& nom, const QString& defaut) const
    {
        return ouverte_ && reg_.ValueExists(nom) ? reg_.ReadString(nom) : defaut;
    }
    int Entier(const QString& nom, int defaut) const
    {
        bool ok = false;
        const int n = Texte(nom, QString()).toInt(&ok, 10);
        return ok ? n : defaut;
    }

private:
    TRegistry& reg_;
    bool ouverte_ = false;
};

bool PortNomme(int n)
{
    return n >= 1 && n <= 65535; // "COM" and an unsigned 16-bit number
}
bool VitesseOfferte(int v)
{
    return std::find(kVitesses.begin(), kVitesses.end(), v) != kVitesses.end();
}
bool HandShakeConnu(int h)
{
    return h >= hXON && h <= hNone;
}

// An integer that selects from a fixed set reads as its default off the set,
// as a malformed one does.
int Parmi(int lu, int defaut, bool (*valide)(int))
{
    return valide(lu) ? lu : defaut;
}

// The entries of one store, through its readers of integers and texts, with
// the defaults of that store's phase for the speed, "*CLS" and the handshake.
template <class TEntier, class TTexte>
void LitEntrees(TEntier entier, TTexte texte, TParametres& p, qint32 vitesse, bool cls,
                ThandShake handshake)
{
    p.numero = Parmi(entier(QStringLiteral("NUMBER"), 1), 1, PortNomme);
    p.vitesse = Parmi(entier(QStringLiteral("Baud"), vitesse), vitesse, VitesseOfferte);
    p.liaison.withCLS = entier(QStringLiteral("CLS"), cls) != 0;
    p.liaison.HandShake = ThandShake(
        Parmi(entier(QStringLiteral("Handshake"), handshake), handshake, HandShakeConnu));
    for (int i = 1; i <= 4; ++i) {
        p.noms[i - 1] = texte(i, QStringLiteral("Nom"), NomParDefaut(i));
        p.signifs[i - 1] = texte(i, QStringLiteral("Signif"), QString());
    }
}

} // namespace

void LitParametresRegistre(TParametres& p)
{
    // Each read opens its key: the registry has one current key at a time.
    TRegistry reg;
    const auto entier = [&](const QString& nom, int defaut) {
        return TCleLue(reg, QStringLiteral("COM")).Entier(nom, defaut);
    };
    const auto texte = [&](int i, const QString& nom, const QString& defaut) {
        return TCleLue(reg, Voie(i)).Texte(nom, defaut);
    };
    LitEntrees(entier, texte, p, 9600, false, hXON);
}

void LitParametresIni(TParametres& p)
{
    const TIniFile ini(SettingsFilePath());
    const auto entier = [&](const QString& nom, int defaut) {
        return ini.ReadInteger(QStringLiteral("COM"), nom, defaut);
    };
    const auto texte = [&](int i, const QString& nom, const QString& defaut) {
        return ini.ReadString(Voie(i), nom, defaut);
    };
    LitEntrees(entier, texte, p, p.vitesse, p.liaison.withCLS, p.liaison.HandShake);
}

TParametres LitParametres(QString* illisible)
{
    TParametres p;
    try {
        LitParametresRegistre(p);
    } catch (...) {
        // An unreadable registry leaves what was read so far.
    }
    try {
        LitParametresIni(p);
    } catch (const std::exception& e) {
        // The registry's values stay; whoever runs can tell the user.
        if (illisible) *illisible = QString::fromStdString(e.what());
    }
    return p;
}

QString EcritParametres(const TParametres& p)
{
    // One list of entries, in the order both stores hold them.
    struct TEntree {
        QString section, cle, valeur;
    };
    const QString com = QStringLiteral("COM");
    std::vector<TEntree> entrees = {
        {com, QStringLiteral("NUMBER"), QString::number(p.numero)},
        {com, QStringLiteral("IDN"), QString::number(kTicksIdentification)},
        {com, QStringLiteral("CLS"), p.liaison.withCLS ? QStringLiteral("1") : QStringLiteral("0")},
        {com, QStringLiteral("Baud"), QString::number(p.vitesse)},
        {com, QStringLiteral("Handshake"), QString::number(int(p.liaison.HandShake))},
    };
    for (int i = 1; i <= 4; ++i) {
        entrees.push_back({Voie(i), QStringLiteral("Nom"), p.noms[i - 1]});
        entrees.push_back({Voie(i), QStringLiteral("Signif"), p.signifs[i - 1]});
    }
    // The file decides at the next start, so its failure alone loses the
    // settings; the registry is tried all the same.
    QStringList echecs;
    try {
        TIniFile ini(SettingsFilePath());
        TIniBatch lot(ini);
        for (const TEntree& e : entrees) ini.WriteString(e.section, e.cle, e.valeur);
        lot.Commit();
    } catch (const std::exception& e) {
        echecs << QString::fromStdString(e.what());
    }
    try {
        TRegistry reg;
        for (const TEntree& e : entrees) {
            reg.OpenKey(kCle + u'\\' + e.section, true);
            reg.WriteString(e.cle, e.valeur);
        }
    } catch (const std::exception& e) {
        echecs << QString::fromStdString(e.what());
    }
    if (echecs.isEmpty()) return {};
    return QStringLiteral("Les réglages n'ont pas pu être enregistrés :\n") + echecs.join(u'\n');
}
