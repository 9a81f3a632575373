/*
 * Recognises the host's commands and shortens its lines for display. CommandeHote cuts the name
 * out by the positions of the first parentheses, then looks it up in kCommandes; a name that is
 * not there gives chInconnue.
 */
#include "export/host_command.h"

#include <algorithm>
#include <array>

namespace
{

struct TNomCommande {
    QStringView nom;
    TCommandeHote commande;
};

// In the order they are tried.
constexpr std::array<TNomCommande, 7> kCommandes = {{
    {u"CONFIG|LOAD", chPreparePage},
    {u"FILE|SAVE", chPreparePage},
    {u"FILE|LOAD", chPreparePage},
    {u"CONFIG|SAVE", chPreparePage},
    {u"FOCUS", chFocus},
    {u"GETDATA", chGetData},
    {u"OUVRE", chOuvre},
}};

bool MemeNomAscii(QStringView a, QStringView b)
{
    if (a.size() != b.size()) return false;
    const auto majuscule = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (majuscule(a[i].unicode()) != majuscule(b[i].unicode())) return false;
    return true;
}

// A 1-based position, 0 when absent, in one unsigned byte.
quint8 Position(const QString& ligne, QChar c)
{
    return static_cast<quint8>(ligne.indexOf(c) + 1);
}

} // namespace

TCommandeHote CommandeHote(const QString& ligne)
{
    // "FOCUS(1)" gives a = 6 and b = 8, so the name has 5 characters. Plain "FOCUS" gives 0 and 0,
    // and the whole line is the name.
    const quint8 a = Position(ligne, u'('), b = Position(ligne, u')');
    // With no "(" at all a is 0 and the name is empty.
    const qsizetype longueur = a < b ? qsizetype(a) - 1 : static_cast<quint8>(ligne.size());
    // A line such as "FOCUS)" gives a length of -1, which first() does not accept.
    const QStringView nom = QStringView(ligne).first(std::max<qsizetype>(longueur, 0));
    for (const TNomCommande& c : kCommandes)
        if (MemeNomAscii(nom, c.nom)) return c.commande;
    return chInconnue;
}

QString LigneLisible(const QString& ligne)
{
    if (ligne.size() <= kLongueurLisible) return ligne;
    // The ellipsis counts in the limit: 101 characters become 99 and "…".
    return ligne.first(kLongueurLisible - 1) + u'\u2026';
}
