/*
 * Loads and saves the generator and the last sweep plan as keys of one settings section. Reading
 * starts from the default values and replaces them key by key, and writing stores the same keys,
 * so a key added to one function needs its twin in the other. Neither function reports a failure
 * of the settings file to its caller.
 */
#include "gen/generator_settings.h"

#include "platform/ini_file.h"
#include "platform/own_files.h"
#include "util/local_number.h"
#include "util/number_format.h"

namespace
{

const QString kSection = QStringLiteral("Generateur");

// The comma becomes a point before parsing, so "158,5" typed by hand reads as 158.5; text that
// does not parse gives defaut.
double Reel(const TIniFile& ini, const QString& cle, double defaut)
{
    QString texte = ini.ReadString(kSection, cle, QString()).trimmed();
    texte.replace(u',', u'.');
    return LitReelPoint(texte).value_or(defaut);
}

// Fifteen significant digits bring back any decimal the user typed with up to fifteen digits.
QString Texte(double v)
{
    return FormatGeneralPoint(v, 15, 0);
}

} // namespace

TReglagesGenerateur LitReglagesGenerateur()
{
    TReglagesGenerateur r;
    try {
        const TIniFile ini(SettingsFilePath());
        // A name that matches no family leaves the default family in place.
        r.famille = FamilleGenDeNom(ini.ReadString(kSection, QStringLiteral("Famille"), {}))
                        .value_or(r.famille);
        r.port = ini.ReadString(kSection, QStringLiteral("Port"), r.port);
        r.vitesse = ini.ReadInteger(kSection, QStringLiteral("Vitesse"), r.vitesse);
        // A negative speed falls back to 0, the value that stands for the family's usual speed.
        if (r.vitesse < 0) r.vitesse = 0;
        TPlanBalayage& p = r.plan;
        p.de = Reel(ini, QStringLiteral("De"), p.de);
        p.a = Reel(ini, QStringLiteral("A"), p.a);
        p.parDecade = ini.ReadInteger(kSection, QStringLiteral("ParDecade"), p.parDecade);
        p.amplitude = Reel(ini, QStringLiteral("Amplitude"), p.amplitude);
        p.stabilisationMs =
            ini.ReadInteger(kSection, QStringLiteral("Stabilisation"), p.stabilisationMs);
    } catch (const EIniFileException&) {
        // Returns fresh defaults rather than r, which may already be half filled.
        return {};
    }
    return r;
}

void EcritReglagesGenerateur(const TReglagesGenerateur& r)
{
    try {
        TIniFile ini(SettingsFilePath());
        TIniBatch lot(ini);
        // The family is stored by its key, not its enum value, so reordering the enum does not
        // change what saved files mean.
        ini.WriteString(kSection, QStringLiteral("Famille"),
                        QLatin1StringView(FamilleGen(r.famille).cle));
        ini.WriteString(kSection, QStringLiteral("Port"), r.port);
        ini.WriteInteger(kSection, QStringLiteral("Vitesse"), r.vitesse);
        ini.WriteString(kSection, QStringLiteral("De"), Texte(r.plan.de));
        ini.WriteString(kSection, QStringLiteral("A"), Texte(r.plan.a));
        ini.WriteInteger(kSection, QStringLiteral("ParDecade"), r.plan.parDecade);
        ini.WriteString(kSection, QStringLiteral("Amplitude"), Texte(r.plan.amplitude));
        ini.WriteInteger(kSection, QStringLiteral("Stabilisation"), r.plan.stabilisationMs);
        // Reached only once every write above has returned; an exception on the way skips it.
        lot.Commit();
    } catch (...) {
        // Settings that cannot be saved are ignored, as every other one.
    }
}
