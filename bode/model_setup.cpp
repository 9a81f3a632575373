/*
 * Loads and stores the theory model's settings in the set-up file, and turns them into a filter
 * model. Each numeric key is read on its own, so one bad value costs only that value and the
 * others are kept.
 */
#include "bode/model_setup.h"

#include <cmath>

#include "platform/ini_file.h"
#include "util/local_number.h"

namespace
{

const QString kSection = QStringLiteral("Bode");

// The separator is taken from the text, not from the locale: with a comma in it the comma is the
// decimal mark, otherwise the point. So "0,5" and "0.5" both give 0.5, while "0" or "-2" gives
// def.
double LitPositif(const TIniFile& ini, const QString& cle, double def)
{
    const QString texte = ini.ReadString(kSection, cle, QString()).trimmed();
    const std::optional<TDecimalLu> d =
        LitDecimal(texte, texte.contains(u',') ? QChar(u',') : QChar(u'.'));
    return d && std::isfinite(d->valeur) && d->valeur > 0 ? d->valeur : def;
}

} // namespace

std::optional<TModeleFiltre> ModeleTheorique(const TReglageBode& r)
{
    if (!r.genre) return std::nullopt;
    // Given by frequencies, the values pass through unchanged and R, L and C are ignored. Given by
    // components, f0 and Q are ignored, and L counts only for a second-order kind.
    if (!r.composants) return TModeleFiltre{*r.genre, r.K, r.f0, r.Q};
    if (SecondOrdre(*r.genre)) return ModeleRLC(*r.genre, r.R, r.L, r.C, r.K);
    return ModeleRC(*r.genre, r.R, r.C, r.K);
}

TReglageBode LitReglageBode(const TIniFile& ini)
{
    // A default-constructed set-up supplies the fallbacks, so the default values are kept in the
    // struct alone.
    const TReglageBode d;
    TReglageBode r;
    r.genre = GenreNomme(ini.ReadString(kSection, QStringLiteral("Modele"), QString()).trimmed());
    r.composants = ini.ReadBool(kSection, QStringLiteral("Composants"), d.composants);
    r.f0 = LitPositif(ini, QStringLiteral("f0"), d.f0);
    r.Q = LitPositif(ini, QStringLiteral("Q"), d.Q);
    r.K = LitPositif(ini, QStringLiteral("K"), d.K);
    r.R = LitPositif(ini, QStringLiteral("R"), d.R);
    r.L = LitPositif(ini, QStringLiteral("L"), d.L);
    r.C = LitPositif(ini, QStringLiteral("C"), d.C);
    return r;
}

void EcritReglageBode(TIniFile& ini, const TReglageBode& r)
{
    // Written even without a kind, so that one saved earlier does not come back.
    ini.WriteString(kSection, QStringLiteral("Modele"),
                    r.genre ? NomDuGenre(*r.genre).toString() : QString());
    ini.WriteBool(kSection, QStringLiteral("Composants"), r.composants);
    ini.WriteString(kSection, QStringLiteral("f0"), TexteReelCourt(r.f0));
    ini.WriteString(kSection, QStringLiteral("Q"), TexteReelCourt(r.Q));
    ini.WriteString(kSection, QStringLiteral("K"), TexteReelCourt(r.K));
    ini.WriteString(kSection, QStringLiteral("R"), TexteReelCourt(r.R));
    ini.WriteString(kSection, QStringLiteral("L"), TexteReelCourt(r.L));
    ini.WriteString(kSection, QStringLiteral("C"), TexteReelCourt(r.C));
}

TReglageBode ReglageDuFichier(const QString& chemin)
{
    try {
        return LitReglageBode(TIniFile(chemin, TIniEncoding::Cp1252));
    } catch (const EIniFileException&) {
        return {};
    }
}
