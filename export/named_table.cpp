/*
 * Lays out a table of named columns as text and writes it to disk. EcritTable chooses the form
 * from the file name, TexteFichier builds the whole text in memory, and only then does
 * EcritFichier touch the file. Both forms get their rows from Rangees, which calls the column
 * functions row by row; they differ in their headings and in the character between values.
 */
#include "export/named_table.h"

#include <QDir>

#include "export/text_line.h"
#include "platform/atomic_file.h"
#include "util/cp1252.h"
#include "util/program_path.h"

namespace
{

// Every item followed by a tab, the way spreadsheets and the clipboard have
// always been given them.
void LigneEnTetes(QString& texte, const TTableNommee& table, QString TEnTeteColonne::*champ)
{
    // champ selects the field, so one loop serves names, units and meanings. Names "t" and "V1"
    // give "t", tab, "V1", tab, line end.
    for (const TEnTeteColonne& e : table.EnTetes) {
        texte += e.*champ;
        texte += u'\t';
    }
    texte += kFinLigne;
}

// Every value followed by entre, the column separator.
void Rangees(QString& texte, const TTableNommee& table, QChar entre, QChar decimale)
{
    // A value rarely takes more than ten characters with its separator.
    texte.reserve(texte.size() + qsizetype(table.Lignes) * qsizetype(table.Valeurs.size()) * 10);
    for (qint32 r = 0; r < table.Lignes; ++r) {
        // The width of a row comes from Valeurs, not from EnTetes, whose size may differ.
        for (const TTexteValeur& valeur : table.Valeurs) {
            valeur(texte, r, decimale);
            texte += entre;
        }
        texte += kFinLigne;
    }
}

// compte is the number of lines the caller writes after the head: three variables give "£3 NOM
// VAR" and then three names. Change one with the other.
void Section(QString& texte, qsizetype compte, const QString& motCle)
{
    AjouteLigne(texte, QStringLiteral("£%1 %2").arg(compte).arg(motCle));
}

// One variable a line under each section head.
void Variables(QString& texte, const TTableNommee& table, const QString& motCle,
               QString TEnTeteColonne::*champ)
{
    Section(texte, qsizetype(table.EnTetes.size()), motCle);
    for (const TEnTeteColonne& e : table.EnTetes) AjouteLigne(texte, e.*champ);
}

QString Analyse(const TTableNommee& table, QChar decimale)
{
    QString texte;
    AjouteLigne(texte, u"ORBITANE TRACELIA WINDOWS 1.0");
    Variables(texte, table, QStringLiteral("NOM VAR"), &TEnTeteColonne::Nom);
    Variables(texte, table, QStringLiteral("UNITE VAR"), &TEnTeteColonne::Unite);
    Variables(texte, table, QStringLiteral("SIGNIF VAR"), &TEnTeteColonne::Signif);
    if (table.Trigo) {
        Section(texte, 1, QStringLiteral("TRIGO"));
        AjouteLigne(texte, u"1");
    }
    Section(texte, 1, QStringLiteral("ACQUISITION"));
    AjouteLigne(texte, ProgramFilePath());
    Section(texte, 1, QStringLiteral("PAGE COMMENT"));
    // This empty line is the one line announced by "£1 PAGE COMMENT"; without it the "&" line
    // would stand in its place.
    AjouteLigne(texte, u"");
    // The count announced here and the rows written by Rangees both come from Lignes, so they
    // agree.
    AjouteLigne(texte, QStringLiteral("&%1 VALEUR VAR").arg(table.Lignes));
    Rangees(texte, table, u' ', decimale);
    return texte;
}

} // namespace

TFormeFichier FormeFichier(const QString& nomFichier)
{
    const bool analyse = FileExtension(nomFichier).compare(u".RW3", Qt::CaseInsensitive) == 0;
    return analyse ? ffAnalyse : ffTableau;
}

void AjouteColonnes(QString& texte, const TTableNommee& table, QChar separateur)
{
    LigneEnTetes(texte, table, &TEnTeteColonne::Nom);
    LigneEnTetes(texte, table, &TEnTeteColonne::Unite);
    LigneEnTetes(texte, table, &TEnTeteColonne::Signif);
    Rangees(texte, table, u'\t', separateur);
}

QString TexteFichier(const TTableNommee& table, TFormeFichier forme, QChar separateur)
{
    if (forme == ffAnalyse) return Analyse(table, separateur);
    QString texte;
    AjouteLigne(texte, table.Titre);
    AjouteColonnes(texte, table, separateur);
    return texte;
}

bool EcritTable(const QString& nomFichier, const TTableNommee& table, QChar separateur,
                QString* erreur)
{
    return EcritFichier(
        nomFichier, ToCp1252(TexteFichier(table, FormeFichier(nomFichier), separateur)), erreur);
}

bool EcritFichier(const QString& nomFichier, const QByteArray& octets, QString* erreur)
{
    QString raison;
    // On success *erreur is left untouched. erreur may be null; the reason is then dropped and
    // only the result tells of the failure.
    if (WriteFileAtomically(nomFichier, octets, &raison)) return true;
    if (erreur)
        *erreur = QStringLiteral("Enregistrement impossible dans le fichier %1\n%2")
                      .arg(QDir::toNativeSeparators(nomFichier), raison);
    return false;
}
