/*
 * Loads the measurements listed in an ini file and copies a chosen one into a channel.
 * LitCatalogue follows the Index section to one section per entry and returns a list that owns its
 * entries. An exception while reading gives an empty list and its own text as the reason.
 * CatalogueDesReglages passes that message to its caller's function.
 */
#include "bode/catalogue.h"

#include "platform/ini_file.h"
#include "platform/own_files.h"
#include "util/cp1252.h"

namespace
{
constexpr int kDureeParDefaut = 200;
}

TListeVoies LitCatalogue(const QString& fichierIni, QString* message)
{
    TListeVoies liste;
    // This reason stands unless an exception replaces it, so an empty Index reports it too.
    QString raison = QStringLiteral("Kovalt.ini non trouvé");
    try {
        const TIniFile ini(fichierIni);
        const qsizetype n = ini.ReadSection(QStringLiteral("Index")).size();
        // The size of Index bounds the loop but entries are looked up by number, so keys must run
        // from 0 without gaps: with 0, 1 and 3, entry 3 is not reached.
        for (qsizetype i = 0; i < n; ++i) {
            const QString section = ini.ReadString(QStringLiteral("Index"), QString::number(i), {});
            auto v = std::make_unique<Tvoie>();
            v->Nom = ini.ReadString(section, QStringLiteral("Nom"), {});
            v->Unite = ini.ReadString(section, QStringLiteral("Unite"), {});
            v->Command = ToCp1252(ini.ReadString(section, QStringLiteral("Command"), {}));
            v->CommandMTX = ToCp1252(ini.ReadString(section, QStringLiteral("CommandMTX"), {}));
            v->Signif = ini.ReadString(section, QStringLiteral("Signif"), {});
            v->duree = ini.ReadInteger(section, QStringLiteral("Duree"), kDureeParDefaut);
            liste.push_back(std::move(v));
        }
    } catch (const EIniFileException& e) {
        liste.clear(); // a file that cannot be read holds no catalogue either
        raison = QString::fromStdString(e.what());
    }
    if (liste.empty() && message)
        *message = QStringLiteral("Mode multimètre impossible : ") + raison;
    return liste;
}

TListeVoies CatalogueDesReglages(const std::function<void(const QString&)>& dit)
{
    QString message;
    TListeVoies liste = LitCatalogue(SettingsFilePath(), &message);
    if (liste.empty()) dit(message);
    return liste;
}

void PrendMesure(Tvoie& v, const Tvoie& e)
{
    // The range, input number, active flag and duree stay v's own.
    v.Command = e.Command;
    v.CommandMTX = e.CommandMTX;
    v.Signif = e.Signif;
    v.Unite = e.Unite;
    v.Nom = e.Nom;
}
