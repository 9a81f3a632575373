/*
 * Checks that tables written by the program or by other software are read back with their names,
 * units and exact values. Simulated acquisitions go through SaveData and LitTable in both file
 * forms, then are compared with the texts the writer produced instead of the raw samples, because
 * a text may carry fewer digits. Byte strings composed by hand cover the remaining forms, the
 * record of how numbers were written, and the error messages. The decimal separator is shared
 * state that writing, reading and comparing must see alike.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "export/osc_file.h"
#include "export/table_reader.h"
#include "support/read_table.h"
#include "support/sim_acquisition.h"
#include "support/test_env.h"
#include "util/cp1252.h"
#include "util/decimal_separator.h"
#include "util/local_number.h"
#include "worked_example.h"

namespace
{

struct Separateur {
    explicit Separateur(QChar c) { SetDecimalSeparator(c); }
    // A destructor does this because a failed ASSERT returns from the middle of a test, and the
    // separator must not leak into the next one.
    ~Separateur() { SetDecimalSeparator(QChar()); }
};

QString Fichier(const QString& nom)
{
    return testenv::FreshDir(QStringLiteral("lecture")) + u'/' + nom;
}

// Every value of the read table is the number of the text the writer gave.
void CompareAuxTextes(const TTableLue& lu, const TTableNommee& ecrit)
{
    // These two stop the helper on a mismatch, since the loops index the read table with the
    // counts of the written one.
    ASSERT_EQ(lu.Colonnes.size(), ecrit.EnTetes.size());
    ASSERT_EQ(lu.Lignes, ecrit.Lignes);
    for (std::size_t c = 0; c < ecrit.EnTetes.size(); ++c) {
        const TColonneLue& col = lu.Colonnes[c];
        EXPECT_EQ(col.EnTete.Nom, ecrit.EnTetes[c].Nom);
        EXPECT_EQ(col.EnTete.Unite, ecrit.EnTetes[c].Unite);
        EXPECT_EQ(col.EnTete.Signif, ecrit.EnTetes[c].Signif);
        for (qint32 r = 0; r < ecrit.Lignes; ++r) {
            QString texte;
            ecrit.Valeurs[c](texte, r, DecimalSeparator());
            // The cell is produced again by the writer's own function and parsed here, so the
            // doubles can be compared for strict equality.
            const std::optional<TDecimalLu> d = LitDecimal(texte, DecimalSeparator());
            ASSERT_TRUE(d) << texte.toStdString();
            ASSERT_EQ(col.Valeurs[std::size_t(r)], d->valeur) << c << " " << r;
            // Chiffres must cover the longest number of the column, and Derniere must reach down
            // to the lowest decimal place used in it.
            ASSERT_LE(d->chiffres, col.Chiffres);
            ASSERT_GE(d->derniere, col.Derniere);
        }
    }
}

} // namespace

// What "Enregistrer" wrote for each model comes back value for value, in
// both forms and with either separator, and so does the table the traces
// window builds from the acquisition without a file.
TEST(LitTable, EveryModelsSavedAcquisitionReadsBackExactly)
{
    for (const sim::Model m :
         {sim::Model::OX2, sim::Model::OX4, sim::Model::OX6, sim::Model::MTX2, sim::Model::MTX4}) {
        SCOPED_TRACE(std::string(sim::ModelName(m)));
        AcquisitionSimulee a(m);
        ASSERT_TRUE(a.Acquiert()) << a.vue.messages.join(u'|').toStdString();
        const TTableNommee ecrit = TableFichierOscillo(a.graphe, a.l.etat.NomOscillo);
        // Guards against an acquisition so short that the comparison would prove little.
        ASSERT_GT(ecrit.Lignes, 2000);
        for (const QChar separateur : {QChar(u'.'), QChar(u',')}) {
            // Stays in force for the writing, the reading and the comparison of one round.
            const Separateur s(separateur);
            for (const char* nom : {"traces.rw3", "traces.txt"}) {
                const QString chemin = Fichier(QString::fromLatin1(nom));
                QString erreur;
                ASSERT_TRUE(
                    SaveData(chemin, a.graphe, a.l.etat.NomOscillo, DecimalSeparator(), &erreur));
                const std::optional<TTableLue> lu = LitTable(chemin, &erreur);
                ASSERT_TRUE(lu) << erreur.toStdString();
                CompareAuxTextes(*lu, ecrit);
                // The analysis form gives back no title, while the text form has the instrument's
                // name.
                EXPECT_EQ(lu->Titre, FormeFichier(chemin) == ffAnalyse
                                         ? QString()
                                         : QStringLiteral("Kovalt ") +
                                               QString::fromLatin1(a.l.etat.NomOscillo));
            }
            // The same table converted in memory has to meet the same test as the one that went
            // through a file.
            CompareAuxTextes(TableLue(ecrit), ecrit);
        }
    }
}

TEST(LitTable, KeepsHowTheTextsWereWritten)
{
    const TTableLue t =
        TableDesOctets(QStringLiteral("a.txt"), "Kovalt OX8042\r\nt\tU\t\r\ns\tV\t\r\n"
                                                "temps\ttension\t\r\n"
                                                "0\t0,960\t\r\n"
                                                "0,0005\t-2E-5\t\r\n"
                                                "1,5E3\tNAN\t\r\n");
    ASSERT_EQ(t.Colonnes.size(), 2u);
    EXPECT_EQ(t.Colonnes[0].Valeurs, (std::vector<double>{0, 0.0005, 1500}));
    // 1,5E3 has the most significant digits, two. 0,0005 has only one but reaches the fourth
    // decimal, hence -4. The two figures may thus come from different rows.
    EXPECT_EQ(t.Colonnes[0].Chiffres, 2);
    EXPECT_EQ(t.Colonnes[0].Derniere, -4);
    EXPECT_EQ(t.Colonnes[1].Valeurs[1], -2e-5);
    EXPECT_TRUE(std::isnan(t.Colonnes[1].Valeurs[2]));
    // 0,960 counts three digits: the final zero was written on purpose and counts, the leading one
    // does not. The -5 comes from -2E-5, and NAN changes neither figure.
    EXPECT_EQ(t.Colonnes[1].Chiffres, 3);
    EXPECT_EQ(t.Colonnes[1].Derniere, -5);
}

// The "Multimètre"'s analysis file has a "£1 TRIGO" section; a spreadsheet
// may drop the last tab, write UTF-8 and end lines with LF; kovalt-acq's
// CSV quotes the names that need it and may leave a sample empty.
TEST(LitTable, ReadsTheOtherWritersFiles)
{
    // The number after £ or & tells how many lines follow in the section: two names, two units,
    // three rows of values. The conversion makes £ the single byte such a file holds.
    const QByteArray trigo = ToCp1252(
        u"ORBITANE TRACELIA WINDOWS 1.0\r\n£2 NOM VAR\r\nf\r\nphi\r\n£2 UNITE VAR\r\nHz\r\n°\r\n"
        u"£2 SIGNIF VAR\r\nfréquence\r\ndéphasage\r\n£1 TRIGO\r\n1\r\n£1 ACQUISITION\r\n"
        u"C:\\Kovalt\\kovalt.exe\r\n£1 PAGE COMMENT\r\n\r\n&3 VALEUR VAR\r\n100 -5 \r\n"
        u"1000 170 \r\n10000 185 \r\n");
    TTableLue t = TableDesOctets(QStringLiteral("bode.rw3"), trigo);
    EXPECT_TRUE(t.Trigo);
    EXPECT_EQ(t.Forme, flAnalyse);
    EXPECT_EQ(t.Colonnes[1].EnTete.Unite, u"°");
    EXPECT_EQ(t.Colonnes[1].EnTete.Signif, u"déphasage");
    // 185 comes back as written and is not folded to -175.
    EXPECT_EQ(t.Colonnes[1].Valeurs, (std::vector<double>{-5, 170, 185}));

    // φ does not exist in code page 1252, so the reader has to recognise UTF-8 here. The lines end
    // without a tab and must still give two columns.
    t = TableDesOctets(
        QStringLiteral("tableur.txt"),
        QStringLiteral("HP54600\nf\tφ\nHz\t°\nfréquence\tdéphasage\n100\t-5\n").toUtf8());
    EXPECT_EQ(t.Colonnes[1].EnTete.Nom, u"φ");
    EXPECT_EQ(t.Colonnes[1].EnTete.Signif, u"déphasage");
    EXPECT_EQ(t.Lignes, 1);

    // The first line already holds the names, with no title or units. Quotes protect the comma
    // inside a name and a doubled quote stands for one. The comma that ends the first row
    // announces an empty third value, read as NaN. The two rows end differently, with LF and with
    // CRLF.
    t = TableDesOctets(QStringLiteral("acq.csv"), "t,\"U, entrée\",\"dit \"\"Us\"\"\"\n0,0.96,\n"
                                                  "0.0005,1,-0.96\r\n");
    EXPECT_EQ(t.Forme, flCsv);
    EXPECT_EQ(t.Colonnes[1].EnTete.Nom, u"U, entrée");
    EXPECT_EQ(t.Colonnes[2].EnTete.Nom, u"dit \"Us\"");
    EXPECT_TRUE(std::isnan(t.Colonnes[2].Valeurs[0]));
    EXPECT_EQ(t.Colonnes[2].Valeurs[1], -0.96);
}

TEST(LitTable, AFileItCannotReadSaysWhichLineAndWhy)
{
    const struct {
        const char* nom;
        QByteArray octets;
        const char* message;
    } cas[] = {
        {"vide.txt", "", "Ligne 1 : le fichier est vide."},
        {"a.txt", "Kovalt OX8042\r\nt\tU\t\r\ns\tV\t\r\ntemps\ttension\t\r\n0\t1\t\r\n0,5\tx\t\r\n",
         "Ligne 6 : « x » n'est pas un nombre."},
        {"a.txt", "Kovalt\r\nt\tU\t\r\ns\tV\t\r\ntemps\ttension\t\r\n0\t1\t2\t\r\n",
         "Ligne 5 : 2 valeurs attendues, 3 trouvées."},
        {"a.txt", "Kovalt\r\nt\tU\t\r\ns\t\r\n",
         "Ligne 3 : 2 unités attendues, une par colonne "
         "nommée."},
        {"a.txt", "Kovalt\r\nt\tU\t\r\n", "Ligne 3 : la ligne des unités manque."},
        {"a.rw3",
         "ORBITANE TRACELIA WINDOWS 1.0\r\n\xA3"
         "1 NOM VAR\r\nt\r\n&3 VALEUR VAR\r\n0 \r\n1 \r\n",
         "Ligne 7 : le fichier s'arrête après 2 des 3 lignes de valeurs annoncées."},
        {"a.rw3",
         "ORBITANE TRACELIA WINDOWS 1.0\r\n\xA3"
         "2 UNITE VAR\r\ns\r\nV\r\n",
         "Ligne 2 : la section « NOM VAR » doit venir d'abord."},
        {"a.rw3", "ORBITANE TRACELIA WINDOWS 1.0\r\nbonjour\r\n",
         "Ligne 2 : une ligne de section (« £… » ou « &… ») est attendue, pas « bonjour »."},
        {"a.rw3",
         "ORBITANE TRACELIA WINDOWS 1.0\r\n\xA3"
         "1 NOM VAR\r\nt\r\n&1 VALEUR VAR\r\n"
         "0 \r\nencore\r\n",
         "Ligne 6 : rien n'est attendu après la dernière ligne de valeurs."},
        {"a.csv", "t,U\n0,1\n0.5\n", "Ligne 3 : 2 valeurs attendues, 1 trouvées."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.message);
        QString erreur;
        // The bytes are given directly, so no such file needs to exist; the name appears in the
        // message and its extension goes with the form being tested.
        EXPECT_FALSE(LitOctetsTable(QStringLiteral("/tmp/%1").arg(c.nom), c.octets, &erreur));
        EXPECT_EQ(erreur, QStringLiteral("Lecture impossible du fichier /tmp/%1\n").arg(c.nom) +
                              QString::fromUtf8(c.message));
    }
    QString erreur;
    EXPECT_FALSE(LitTable(QStringLiteral("/nulle/part.rw3"), &erreur));
    // Only the first line of the message is compared, which leaves the wording of the reason free.
    EXPECT_TRUE(erreur.startsWith(u"Lecture impossible du fichier /nulle/part.rw3\n"));
}
