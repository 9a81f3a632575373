/*
 * Turns the bytes of a saved file into numeric columns, whichever of three layouts it has.
 * LitOctetsTable picks the layout from the first line, then from the file name, and hands an empty
 * table to LitAnalyse, LitCsv or LitTableau. Each creates the columns from their names, then
 * passes its rows to AjouteRangee, which checks the width and reads the texts with LitValeur. A
 * line that does not read throws TLigneIllisible, so a table comes back whole or not at all.
 * Termine must run last, to clear the marker Colonne puts in Derniere. TableLue builds the same
 * result from a table in memory.
 */
#include "export/table_reader.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <algorithm>
#include <cmath>
#include <limits>

#include "util/cp1252.h"
#include "util/local_number.h"
#include "util/program_path.h"

namespace
{

// Compared with the raw first line, before any decoding; it is plain ASCII, so the file's encoding
// does not matter.
constexpr QByteArrayView kPremiereLigneAnalyse = "ORBITANE TRACELIA WINDOWS 1.0";
// Three bytes that must go before the first line is compared or the first name read. TLignes and
// LitCsv each strip them, since LitCsv starts again from the raw bytes.
constexpr QByteArrayView kBom = "\xEF\xBB\xBF";

// Why a line does not read; caught once, where the message is made.
struct TLigneIllisible {
    int ligne;
    QString raison;
};

// The number a value text says: the general format's texts for the values
// that are none, either decimal separator. Nothing for any other text.
std::optional<TDecimalLu> LitValeur(QStringView texte)
{
    constexpr double kInfini = std::numeric_limits<double>::infinity();
    // The capitals must match exactly. The digits and exponent given beside these values never
    // reach a column, since Ajoute stops before using them.
    if (texte == u"NAN") return TDecimalLu{std::numeric_limits<double>::quiet_NaN(), 1, 0};
    if (texte == u"INF") return TDecimalLu{kInfini, 1, 0};
    if (texte == u"-INF") return TDecimalLu{-kInfini, 1, 0};
    // A comma anywhere in the text makes the comma the separator, so "1,5" and "1.5" are both one
    // and a half.
    return LitDecimal(texte, texte.contains(u',') ? u',' : u'.');
}

// Derniere until a column's first number: any last digit is finer.
constexpr int kAucuneDerniere = std::numeric_limits<int>::max();

// A column before its first value: the marker lets the min in Ajoute take whatever exponent comes
// first.
TColonneLue Colonne(const TEnTeteColonne& enTete)
{
    return {enTete, {}, 1, kAucuneDerniere};
}

// Valeurs gets every value, so that the columns stay the same length, but only finite ones count
// for the digits. The texts 12.5 (3 digits, the last at 10^-1) and 0.25 (2 digits, the last at
// 10^-2) leave Chiffres at 3 and Derniere at -2.
void Ajoute(TColonneLue& colonne, const TDecimalLu& d)
{
    colonne.Valeurs.push_back(d.valeur);
    if (!std::isfinite(d.valeur)) return;
    colonne.Chiffres = std::max(colonne.Chiffres, d.chiffres);
    colonne.Derniere = std::min(colonne.Derniere, d.derniere);
}

// A column that is empty, or holds only NaN and infinities, still has the marker here; 0 puts its
// last digit at the units instead.
TTableLue Termine(TTableLue table)
{
    for (TColonneLue& c : table.Colonnes)
        if (c.Derniere == kAucuneDerniere) c.Derniere = 0;
    return table;
}

// The lines of a file without their ends (LF or CR LF), numbered from 1.
class TLignes
{
public:
    // The views point into octets, which must outlive this object. "a\r\nb\n" gives two lines, a
    // and b: a final line end does not open another line, while blank lines inside the file are
    // kept so that the numbering holds.
    explicit TLignes(const QByteArray& octets)
    {
        QByteArrayView reste(octets);
        if (reste.startsWith(kBom)) reste = reste.sliced(kBom.size());
        while (!reste.isEmpty()) {
            const qsizetype fin = reste.indexOf('\n');
            QByteArrayView ligne = fin < 0 ? reste : reste.first(fin);
            if (ligne.endsWith('\r')) ligne.chop(1);
            lignes_.append(ligne);
            reste = fin < 0 ? QByteArrayView() : reste.sliced(fin + 1);
        }
    }

    bool Fin() const { return suivante_ >= lignes_.size(); }
    int Numero() const { return int(suivante_); } // of the line last taken
    QByteArrayView Brute(qsizetype i) const { return lignes_[i]; }
    qsizetype Nombre() const { return lignes_.size(); }

    // The next line as text: UTF-8 when it is valid UTF-8, Windows-1252
    // otherwise, as the program writes its files.
    QString Suivante(const QString& attendu)
    {
        if (Fin()) Refuse(int(suivante_) + 1, attendu);
        const QByteArrayView l = lignes_[suivante_++];
        // Decided line by line, so a Windows-1252 line does not change how the others read. In
        // that encoding £ is the single byte A3, which is not valid UTF-8 before a digit, so a
        // section line comes out the same from either encoding.
        return l.isValidUtf8() ? QString::fromUtf8(l) : FromCp1252(l);
    }

    // Only blank lines may follow what was read.
    void RienApres()
    {
        for (; suivante_ < lignes_.size(); ++suivante_)
            if (!lignes_[suivante_].trimmed().isEmpty())
                Refuse(int(suivante_) + 1,
                       QStringLiteral("rien n'est attendu après la dernière ligne de valeurs"));
    }

    // Being noreturn, it lets callers go straight on after a failed check, as AjouteRangee does
    // when it uses *d.
    [[noreturn]] static void Refuse(int ligne, const QString& raison)
    {
        throw TLigneIllisible{ligne, raison};
    }

private:
    QList<QByteArrayView> lignes_;
    qsizetype suivante_ = 0;
};

QString FinPrematuree(qint32 lu, qint32 annonce)
{
    return QStringLiteral("le fichier s'arrête après %1 des %2 lignes de valeurs annoncées")
        .arg(lu)
        .arg(annonce);
}

// The width is checked before any value is stored. A bad text further along leaves the columns
// uneven, but the exception then discards the whole table, so Lignes and the columns agree in any
// table handed back.
void AjouteRangee(TTableLue& table, const QStringList& valeurs, int ligne)
{
    if (valeurs.size() != qsizetype(table.Colonnes.size()))
        TLignes::Refuse(ligne, QStringLiteral("%1 valeurs attendues, %2 trouvées")
                                   .arg(table.Colonnes.size())
                                   .arg(valeurs.size()));
    for (std::size_t c = 0; c < table.Colonnes.size(); ++c) {
        const QString& texte = valeurs[qsizetype(c)];
        const std::optional<TDecimalLu> d = LitValeur(texte);
        if (!d) TLignes::Refuse(ligne, QStringLiteral("« %1 » n'est pas un nombre").arg(texte));
        Ajoute(table.Colonnes[c], *d);
    }
    ++table.Lignes;
}

// Analysis file: sections "£c KEYWORD" of c lines (the variable sections
// one line per variable), then "&m VALEUR VAR" and m rows of values, each
// followed by a blank.
struct TSection {
    QChar marque;
    qint32 compte;
    QString motCle;
};

TSection LitSection(TLignes& l)
{
    const QString texte = l.Suivante(QStringLiteral("la ligne « &… VALEUR VAR » manque"));
    const qsizetype blanc = texte.indexOf(u' ');
    bool ok = false;
    // In "£12 NOM VAR" the blank is at 3, so the count is the 2 characters from position 1, giving
    // 12, and the keyword is what follows the blank. With no blank, or one right after the mark,
    // ok stays false and the line is refused.
    const qint32 compte = blanc > 1 ? texte.mid(1, blanc - 1).toInt(&ok) : 0;
    const QChar marque = texte.isEmpty() ? QChar() : texte[0];
    if ((marque != u'£' && marque != u'&') || !ok || compte < 0)
        TLignes::Refuse(l.Numero(),
                        QStringLiteral("une ligne de section (« £… » ou « &… ») est attendue, "
                                       "pas « %1 »")
                            .arg(texte));
    return {marque, compte, texte.mid(blanc + 1).trimmed()};
}

// champ says which header text the section fills, so one loop serves all three sections. NOM VAR
// creates the columns, hence first and once; the others must have exactly one line per column. The
// refusals come before any line of the section is taken, so Numero still gives the section's own
// line.
void LitVariables(TLignes& l, TTableLue& table, const TSection& s, QString TEnTeteColonne::*champ)
{
    if (table.Colonnes.empty() && champ != &TEnTeteColonne::Nom)
        TLignes::Refuse(l.Numero(), QStringLiteral("la section « NOM VAR » doit venir d'abord"));
    if (champ == &TEnTeteColonne::Nom) {
        if (!table.Colonnes.empty() || s.compte < 1)
            TLignes::Refuse(l.Numero(), QStringLiteral("une seule section « NOM VAR », d'au "
                                                       "moins une variable, est attendue"));
        table.Colonnes.assign(std::size_t(s.compte), Colonne({}));
    } else if (s.compte != qint32(table.Colonnes.size())) {
        TLignes::Refuse(
            l.Numero(),
            QStringLiteral("%1 lignes attendues, une par variable").arg(table.Colonnes.size()));
    }
    for (TColonneLue& c : table.Colonnes)
        c.EnTete.*champ =
            l.Suivante(QStringLiteral("le fichier s'arrête dans la section « %1 »").arg(s.motCle));
}

// Loops until a "&" section, the only way out besides a refusal. Its keyword is not looked at: the
// mark alone says that values follow.
void LitAnalyse(TLignes& l, TTableLue& table)
{
    table.Forme = flAnalyse;
    // The first line was recognised by LitOctetsTable and is only stepped over.
    l.Suivante({});
    for (;;) {
        const TSection s = LitSection(l);
        if (s.marque == u'&') {
            if (table.Colonnes.empty())
                TLignes::Refuse(l.Numero(), QStringLiteral("aucune variable n'est nommée"));
            for (qint32 r = 0; r < s.compte; ++r) {
                // When row r is asked for, r rows have been read: a file that announces 5 and ends
                // after 2 fails at r = 2, with 2 and 5 in the message.
                const QString rangee = l.Suivante(FinPrematuree(r, s.compte));
                // With a blank after each value, "1 2 " would split into three parts; skipping the
                // empty one leaves the two values.
                AjouteRangee(table, rangee.split(u' ', Qt::SkipEmptyParts), l.Numero());
            }
            return l.RienApres();
        }
        if (s.motCle == u"NOM VAR")
            LitVariables(l, table, s, &TEnTeteColonne::Nom);
        else if (s.motCle == u"UNITE VAR")
            LitVariables(l, table, s, &TEnTeteColonne::Unite);
        else if (s.motCle == u"SIGNIF VAR")
            LitVariables(l, table, s, &TEnTeteColonne::Signif);
        else {
            // A section that fills no header is stepped over by its count, which leaves the next
            // read on a section line. TRIGO is one of these, apart from the flag it sets.
            table.Trigo = table.Trigo || s.motCle == u"TRIGO";
            for (qint32 i = 0; i < s.compte; ++i)
                l.Suivante(
                    QStringLiteral("le fichier s'arrête dans la section « %1 »").arg(s.motCle));
        }
    }
}

// Every item followed by a tab, as the program writes them; a line from a
// spreadsheet may leave out the last one.
QStringList Champs(const QString& ligne)
{
    // "a\tb\t" splits into a, b and an empty text, which is dropped; "a\tb" has nothing to drop.
    // Both give two fields.
    QStringList champs = ligne.split(u'\t');
    if (champs.size() > 1 && ligne.endsWith(u'\t')) champs.removeLast();
    return champs;
}

void LitTableau(TLignes& l, TTableLue& table)
{
    table.Forme = flTableau;
    table.Titre = l.Suivante({});
    const QStringList noms = Champs(l.Suivante(QStringLiteral("la ligne des noms manque")));
    for (const QString& nom : noms) table.Colonnes.push_back(Colonne({nom, {}, {}}));
    for (QString TEnTeteColonne::*champ : {&TEnTeteColonne::Unite, &TEnTeteColonne::Signif}) {
        const bool unites = champ == &TEnTeteColonne::Unite;
        const QStringList textes =
            Champs(l.Suivante(unites ? QStringLiteral("la ligne des unités manque")
                                     : QStringLiteral("la ligne des significations manque")));
        // Must pass before the loop below, which indexes textes by the number of names.
        if (textes.size() != noms.size())
            TLignes::Refuse(l.Numero(), QStringLiteral("%1 %2 attendues, une par colonne nommée")
                                            .arg(noms.size())
                                            .arg(unites ? QStringLiteral("unités")
                                                        : QStringLiteral("significations")));
        for (qsizetype c = 0; c < noms.size(); ++c)
            table.Colonnes[std::size_t(c)].EnTete.*champ = textes[c];
    }
    while (!l.Fin()) {
        const QString rangee = l.Suivante({});
        // A blank line closes the values: further blank lines are accepted, but another row after
        // it is refused.
        if (rangee.trimmed().isEmpty()) return l.RienApres();
        AjouteRangee(table, Champs(rangee), l.Numero());
    }
}

// CSV: fields separated by commas, a field in double quotes may hold
// commas, line ends and doubled quotes. The values take the point.
class TLecteurCsv
{
public:
    // Only a reference is kept, so the string must outlive the reader.
    explicit TLecteurCsv(const QString& texte) : texte_(texte) {}

    bool Fin() const { return i_ >= texte_.size(); }
    int Ligne() const { return ligne_; }

    // One record; its line is the one it starts on.
    QStringList Enregistrement()
    {
        // There is at least one field, even for an empty line. The record "a ""b"", c",2 gives two
        // fields: a "b", c and then 2.
        QStringList champs{QString()};
        bool cite = false;
        for (; i_ < texte_.size(); ++i_) {
            const QChar c = texte_[i_];
            if (cite) {
                // Tested before the closing quote, which would otherwise match the first of the
                // two and end the field early.
                if (c == u'"' && i_ + 1 < texte_.size() && texte_[i_ + 1] == u'"') {
                    champs.last() += u'"';
                    ++i_;
                } else if (c == u'"') {
                    cite = false;
                } else {
                    if (c == u'\n') ++ligne_;
                    champs.last() += c;
                }
            } else if (c == u'"' && champs.last().isEmpty()) {
                cite = true;
            } else if (c == u',') {
                champs.append(QString());
            } else if (c == u'\n') {
                ++i_;
                ++ligne_;
                break;
            } else if (c != u'\r') {
                champs.last() += c;
            }
        }
        return champs;
    }

private:
    const QString& texte_;
    qsizetype i_ = 0;
    int ligne_ = 1;
};

// Read as one text and not through TLignes, because a quoted field can hold a line end. The
// encoding is therefore chosen once for the whole file.
void LitCsv(const QByteArray& octets, TTableLue& table)
{
    table.Forme = flCsv;
    QByteArrayView v(octets);
    if (v.startsWith(kBom)) v = v.sliced(kBom.size());
    const QString texte = v.isValidUtf8() ? QString::fromUtf8(v) : FromCp1252(v);
    TLecteurCsv csv(texte);
    for (const QString& nom : csv.Enregistrement())
        table.Colonnes.push_back(Colonne({nom, {}, {}}));
    while (!csv.Fin()) {
        // Taken before the record is read, since reading moves the line number on.
        const int ligne = csv.Ligne();
        QStringList champs = csv.Enregistrement();
        if (champs.size() == 1 && champs[0].trimmed().isEmpty()) continue;
        if (champs.size() != qsizetype(table.Colonnes.size()))
            TLignes::Refuse(ligne, QStringLiteral("%1 valeurs attendues, %2 trouvées")
                                       .arg(table.Colonnes.size())
                                       .arg(champs.size()));
        for (QString& champ : champs)
            if (champ.isEmpty()) champ = QStringLiteral("NAN"); // a sample the tool had not
        AjouteRangee(table, champs, ligne);
    }
}

} // namespace

std::optional<TTableLue> LitOctetsTable(const QString& nomFichier, const QByteArray& octets,
                                        QString* erreur)
{
    TTableLue table;
    try {
        if (octets.trimmed().isEmpty()) TLignes::Refuse(1, QStringLiteral("le fichier est vide"));
        TLignes lignes(octets);
        // The first line wins over the extension: an analysis file named ".csv" is still read as
        // one.
        if (lignes.Brute(0).trimmed() == kPremiereLigneAnalyse)
            LitAnalyse(lignes, table);
        else if (FileExtension(nomFichier).compare(u".csv", Qt::CaseInsensitive) == 0)
            LitCsv(octets, table);
        else
            LitTableau(lignes, table);
    } catch (const TLigneIllisible& e) {
        if (erreur)
            *erreur = QStringLiteral("Lecture impossible du fichier %1\nLigne %2 : %3.")
                          .arg(QDir::toNativeSeparators(nomFichier))
                          .arg(e.ligne)
                          .arg(e.raison);
        return std::nullopt;
    }
    return Termine(std::move(table));
}

std::optional<TTableLue> LitTable(const QString& nomFichier, QString* erreur)
{
    QFile fichier(nomFichier);
    if (!fichier.open(QIODevice::ReadOnly)) {
        if (erreur)
            *erreur = QStringLiteral("Lecture impossible du fichier %1\n%2")
                          .arg(QDir::toNativeSeparators(nomFichier), fichier.errorString());
        return std::nullopt;
    }
    return LitOctetsTable(nomFichier, fichier.readAll(), erreur);
}

// Fills the columns directly, one after the other, so Lignes is copied and not counted. A text
// that is no number becomes NaN here, where a file would be refused. Forme keeps its default,
// flTableau.
TTableLue TableLue(const TTableNommee& t)
{
    TTableLue table;
    table.Titre = t.Titre;
    table.Trigo = t.Trigo;
    table.Lignes = t.Lignes;
    QString texte;
    // Stops at the shorter list, so a header without values, or the reverse, gives no column.
    for (std::size_t c = 0; c < t.EnTetes.size() && c < t.Valeurs.size(); ++c) {
        TColonneLue colonne = Colonne(t.EnTetes[c]);
        colonne.Valeurs.reserve(std::size_t(t.Lignes));
        for (qint32 r = 0; r < t.Lignes; ++r) {
            texte.clear();
            t.Valeurs[c](texte, r, u'.');
            Ajoute(colonne, LitValeur(texte).value_or(
                                TDecimalLu{std::numeric_limits<double>::quiet_NaN(), 1, 0}));
        }
        table.Colonnes.push_back(std::move(colonne));
    }
    return Termine(std::move(table));
}
