/*
 * Checks the files written from oscilloscope records and from general named tables, in the
 * analysis form (.rw3) and in the tabulated form (any other name). The fixture refills a worked
 * example before each test, saves it into a folder of its own and reads the raw bytes back, so
 * that line ends, Windows-1252 characters and decimal commas all count. The general writer tests
 * build their tables by hand, with one function per column that appends the text of a given row.
 * The last test makes saves fail and looks at what is left on disk and at the message.
 */
#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "export/named_table.h"
#include "export/osc_file.h"
#include "platform/file_size_limit.h"
#include "support/french_messages.h"
#include "support/test_env.h"
#include "util/decimal_separator.h"
#include "worked_example.h"

namespace
{

QByteArray Fixture(const char* nom)
{
    return testenv::ReadFile(QStringLiteral(KOVALT_FIXTURES "/") + nom);
}

class FileWriter : public ::testing::Test
{
protected:
    void SetUp() override { ExempleTravail(graphe); }

    // Gives back the file's bytes undecoded. A failed save marks the test as failed but does not
    // stop it, so the comparison in the caller still runs.
    QByteArray Sauve(const QString& nom)
    {
        const QString chemin = dossier + u'/' + nom;
        QString erreur;
        EXPECT_TRUE(SaveData(chemin, graphe, "OX8042", DecimalSeparator(), &erreur))
            << erreur.toStdString();
        return testenv::ReadFile(chemin);
    }

    TContexteExemple contexte;
    TgrapheOsc graphe;
    QString dossier = testenv::FreshDir(QStringLiteral("writer"));
};

TEST_F(FileWriter, WorkedExampleComesOutByteForByteInBothForms)
{
    EXPECT_EQ(Sauve(QStringLiteral("essai.rw3")), Fixture("worked_example.rw3"));
    EXPECT_EQ(Sauve(QStringLiteral("essai.txt")), Fixture("worked_example.txt"));
}

TEST_F(FileWriter, ExtensionChoosesTheForm)
{
    // Only what follows the last dot of the file name counts, in either case: a dot in a folder
    // name, a second suffix or a trailing blank all lead to the tabulated form.
    const struct {
        const char* nom;
        TFormeFichier forme;
    } cas[] = {
        {"a.RW3", ffAnalyse},          {"a.rw3", ffAnalyse},
        {"a.Rw3", ffAnalyse},          {"/x/y.z/mesure.rw3", ffAnalyse},
        {".rw3", ffAnalyse},           {"a.txt", ffTableau},
        {"a.rrr", ffTableau},          {"a.rw3.bak", ffTableau},
        {"sans extension", ffTableau}, {"/x/dossier.rw3/mesure", ffTableau},
        {"a.rw3 ", ffTableau},
    };
    for (const auto& c : cas) EXPECT_EQ(FormeFichier(QString::fromUtf8(c.nom)), c.forme) << c.nom;
}

TEST_F(FileWriter, NamesWithBlanksAccentsOrNoExtensionAreWrittenWhereAsked)
{
    const QByteArray tableau = Fixture("worked_example.txt");
    EXPECT_EQ(Sauve(QStringLiteral("mesure du filtre é.Rw3")), Fixture("worked_example.rw3"));
    EXPECT_EQ(Sauve(QStringLiteral("mesure sans extension")), tableau);
    EXPECT_EQ(Sauve(QStringLiteral("Δφ ancienne.rw3.bak")), tableau);
    // Three saves under three names, so three files.
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files).size(), 3) << "no temporary file is left";
}

TEST_F(FileWriter, LastSampleIsLeftOutAndShortRecordsHaveNoRow)
{
    for (const qint32 n : {0, 1, 2}) {
        graphe.NbreData = n;
        const QList<QByteArray> lignes = Sauve(QStringLiteral("court.rw3")).split('\n');
        // A record of n samples gives n - 1 rows, and never fewer than none: 0 and 1 give 0, 2
        // gives 1.
        const qsizetype rangees = n == 2 ? 1 : 0;
        // 18 heading lines, the rows, then the empty tail: 19 parts for n = 0 or 1, 20 for n = 2.
        // Splitting at LF leaves the CR at the end of each line, hence the "\r" expected below.
        ASSERT_EQ(lignes.size(), 18 + rangees + 1) << n; // the last CRLF leaves an empty tail
        EXPECT_EQ(lignes[17], QByteArray("&") + QByteArray::number(rangees) + " VALEUR VAR\r");
        EXPECT_EQ(Sauve(QStringLiteral("court.txt")).count('\n'), 4 + rangees) << n;
    }
}

TEST_F(FileWriter, NaNIsWrittenNanAndChannelsOfTheRecordFollowTheirFlags)
{
    // A NaN offset spoils each computed value of channel 2, while its column has to stay in place.
    graphe.voie[2].offsetAna = std::numeric_limits<double>::quiet_NaN();
    graphe.voie[1].Active = false;
    graphe.voie[4].Active = true;
    graphe.voie[4].SignifSaisi = QStringLiteral("tension ±");
    const QByteArray texte = Sauve(QStringLiteral("nan.rw3"));
    // The count of 3 is the time column plus the two active channels, 2 and 4. The literal is cut
    // after \xA3 because a hexadecimal escape takes in every hex digit that follows, the "3"
    // included.
    EXPECT_TRUE(texte.contains("\xA3"
                               "3 NOM VAR\r\nt\r\nCH2\r\nCH4\r\n"));
    EXPECT_TRUE(texte.contains("\r\ntension \xB1\r\n")) << "Windows-1252 bytes";
    EXPECT_TRUE(texte.contains("\r\n0 NAN 0 \r\n0,0005 NAN 0 \r\n"));
}

TEST(GeneralWriter, AnalysisFormOfAFrequencyTableHasItsTrigoSectionAndHeadlessColumns)
{
    TContexteExemple contexte;
    TTableNommee t;
    t.Titre = QStringLiteral("HP54600");
    t.Trigo = true;
    t.EnTetes = {{"phi", "°", "déphasage"}};
    // Two columns for a single heading: the second has values but no name, unit or meaning. Row 0
    // gives "100 0" and row 1 "200 -1", and the heading sections still count 1.
    t.Valeurs = {[](QString& texte, qint32 r, QChar) { texte += QString::number(100 * (r + 1)); },
                 [](QString& texte, qint32 r, QChar) { texte += QString::number(-r); }};
    t.Lignes = 2;
    EXPECT_EQ(
        TexteFichier(t, ffAnalyse, DecimalSeparator()),
        QStringLiteral("ORBITANE TRACELIA WINDOWS 1.0\r\n£1 NOM VAR\r\nphi\r\n£1 UNITE VAR\r\n"
                       "°\r\n£1 SIGNIF VAR\r\ndéphasage\r\n£1 TRIGO\r\n1\r\n"
                       "£1 ACQUISITION\r\nC:\\Kovalt\\kovalt.exe\r\n£1 PAGE COMMENT\r\n\r\n"
                       "&2 VALEUR VAR\r\n100 0 \r\n200 -1 \r\n"));
    // With no rows the tabulated form keeps its four heading lines. The title shows up here only;
    // the analysis text above leaves it out.
    t.Lignes = 0;
    EXPECT_EQ(TexteFichier(t, ffTableau, DecimalSeparator()),
              QStringLiteral("HP54600\r\nphi\t\r\n°\t\r\ndéphasage\t\r\n"));
}

TEST(GeneralWriter, FailedSaveKeepsTheOldFileAndSaysWhyInFrench)
{
    const TFrenchMessages francais;
    if (!francais.Ok()) GTEST_SKIP() << "no fr_FR.UTF-8 locale or no French texts of the C library";
    const QString dossier = testenv::FreshDir(QStringLiteral("echec"));
    const QString chemin = dossier + QStringLiteral("/ancien.rw3");
    testenv::WriteFile(chemin, "ancien contenu");
    TTableNommee t;
    t.EnTetes = {{"x", "V", "tension"}};
    t.Valeurs = {[](QString& texte, qint32, QChar) { texte += QStringLiteral("1,2345"); }};
    // 10000 rows of at least six characters come to over 60000 bytes, far past the limit of 1000,
    // so the write fails partway.
    t.Lignes = 10000;
    QString erreur;
    {
        const TFileSizeLimit limite(1000);
        EXPECT_FALSE(EcritTable(chemin, t, DecimalSeparator(), &erreur));
    }
    EXPECT_EQ(testenv::ReadFile(chemin), "ancien contenu");
    EXPECT_EQ(erreur, QStringLiteral("Enregistrement impossible dans le fichier %1\n"
                                     "Fichier trop gros")
                          .arg(chemin));
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files), QStringList{"ancien.rw3"});

    // Qt has English texts of its own for this one.
    const QString absent = dossier + QStringLiteral("/absent/mesure.txt");
    EXPECT_FALSE(EcritTable(absent, t, DecimalSeparator(), &erreur));
    EXPECT_EQ(erreur, QStringLiteral("Enregistrement impossible dans le fichier %1\n"
                                     "Aucun fichier ou dossier de ce type")
                          .arg(absent));
}

} // namespace
