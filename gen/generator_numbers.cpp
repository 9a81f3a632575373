/*
 * Turns frequencies and voltages into the ASCII text a generator's commands carry, and turns its
 * replies back into values. How the family writes picks the form of the frequency, and how it
 * reads decides whether a reply is one bare value or a comma-separated list that Champ must cut
 * first. The functions share no state, and the reading ones answer an unusable reply with an empty
 * optional, leaving the reaction to the caller.
 */
#include "gen/generator_numbers.h"

#include <charconv>
#include <cmath>

#include "util/local_number.h"
#include "util/number_format.h"

namespace
{

constexpr int kChiffresFrequence = 10;
constexpr int kChiffresVolts = 6;
constexpr int kChiffresMicroHertz = 14;

std::optional<double> Nombre(QByteArrayView texte)
{
    return LitReelPoint(QString::fromLatin1(texte.trimmed()));
}

// "C1:BSWV WVTP,SINE,FRQ,1000HZ,AMP,1V,...": the text after "FRQ," (or
// "AMP,"), its unit removed.
QByteArrayView Champ(QByteArrayView reponse, QByteArrayView nom, QByteArrayView unite)
{
    // The search is case-sensitive and nom brings its own commas, so ",FRQ," matches a whole field
    // name only. In "C1:BSWV WVTP,SINE,FRQ,1000HZ,AMP,1V" the field runs from after ",FRQ," to the
    // next comma, "1000HZ", and loses its unit to give "1000".
    const qsizetype debut = reponse.indexOf(nom);
    if (debut < 0) return {};
    QByteArrayView champ = reponse.sliced(debut + nom.size());
    const qsizetype fin = champ.indexOf(',');
    if (fin >= 0) champ.truncate(fin);
    champ = champ.trimmed();
    if (champ.size() >= unite.size() &&
        champ.last(unite.size()).compare(unite, Qt::CaseInsensitive) == 0)
        champ.chop(unite.size());
    return champ;
}

// The number of a read-back: the whole reply, or its field of a list.
std::optional<double> Lu(const TFamilleGen& famille, const QByteArray& reponse, QByteArrayView nom,
                         QByteArrayView unite)
{
    return Nombre(famille.lecture == lfListe ? Champ(reponse, nom, unite)
                                             : QByteArrayView(reponse));
}

} // namespace

QByteArray TexteFrequence(const TFamilleGen& famille, double hz)
{
    if (famille.ecriture == efHertz)
        return FormatGeneralPoint(hz, kChiffresFrequence, 0).toLatin1();
    // Rounds to the nearest microhertz: 1258.925412 Hz becomes 1258925412, ten digits, so four
    // zeros go in front to make fourteen. The unsigned cast relies on hz not being negative.
    const auto microHertz = static_cast<unsigned long long>(std::llround(hz * 1e6));
    // Twenty-two characters hold any 64-bit value (twenty digits at most), so to_chars cannot run
    // out of room. It writes no terminating zero, hence the length taken from the pointers.
    char chiffres[kChiffresMicroHertz + 8];
    const char* fin = std::to_chars(chiffres, chiffres + sizeof chiffres, microHertz).ptr;
    const auto longueur = static_cast<qsizetype>(fin - chiffres);
    QByteArray texte(std::max<qsizetype>(0, kChiffresMicroHertz - longueur), '0');
    texte.append(chiffres, longueur);
    return texte;
}

QByteArray TexteVolts(double volts)
{
    return FormatGeneralPoint(volts, kChiffresVolts, 0).toLatin1();
}

std::optional<double> FrequenceLue(const TFamilleGen& famille, const QByteArray& reponse)
{
    return Lu(famille, reponse, ",FRQ,", "HZ");
}

std::optional<double> AmplitudeLue(const TFamilleGen& famille, const QByteArray& reponse)
{
    return Lu(famille, reponse, ",AMP,", "V");
}

std::optional<bool> FormeSinus(const TFamilleGen& famille, const QByteArray& reponse)
{
    // "WVTP," has no leading comma because a space comes before it in the reply. The empty unit
    // removes nothing.
    const QByteArrayView forme = famille.lecture == lfListe ? Champ(reponse, "WVTP,", "")
                                                            : QByteArrayView(reponse).trimmed();
    if (forme.isEmpty()) return std::nullopt;
    // The prefix accepts both "SIN" and "SINE". Another waveform is a definite false, distinct
    // from the empty optional of a missing one.
    return forme.startsWith("SIN") || forme.startsWith("sin");
}

std::optional<bool> SortieLue(const QByteArray& reponse)
{
    // The state is the first field's last word: "C1:OUTP ON,LOAD,HZ" gives "ON".
    QByteArrayView etat = QByteArrayView(reponse).trimmed();
    const qsizetype virgule = etat.indexOf(',');
    if (virgule >= 0) etat.truncate(virgule);
    // Without a space lastIndexOf gives -1, so the cut starts at 0 and a bare "ON" stays whole.
    etat = etat.sliced(etat.lastIndexOf(' ') + 1);
    if (etat == "1" || etat.compare("ON", Qt::CaseInsensitive) == 0) return true;
    if (etat == "0" || etat.compare("OFF", Qt::CaseInsensitive) == 0) return false;
    return std::nullopt;
}

std::optional<int> NumeroErreur(const QByteArray& reponse)
{
    QByteArrayView texte = QByteArrayView(reponse).trimmed();
    const qsizetype virgule = texte.indexOf(',');
    if (virgule >= 0) texte.truncate(virgule);
    // from_chars takes a minus sign but not a plus, so "+0" would fail without this.
    if (texte.startsWith('+')) texte = texte.sliced(1);
    int numero = 0;
    const auto [fin, erreur] = std::from_chars(texte.begin(), texte.end(), numero);
    // Digits followed by anything else, as in "12abc", and numbers too large for int are rejected
    // too.
    if (texte.isEmpty() || erreur != std::errc() || fin != texte.end()) return std::nullopt;
    return numero;
}
