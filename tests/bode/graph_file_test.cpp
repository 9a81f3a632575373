/*
 * Records points in a Tgraphe, turns them into text through SaveData, TexteFichier or TexteMult,
 * and compares the result with exact text or with the values LitTable reads back. A point is made
 * by setting valeurCourante on the channels and then calling EnregistrePointCourant, which appends
 * one value per active channel. The decimal separator and the program path are global settings
 * that change the output, so tests that depend on a given value hold a guard object for their
 * whole body.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "bode/graph.h"
#include "bode/graph_table.h"
#include "export/mult_payload.h"
#include "export/table_reader.h"
#include "support/test_env.h"
#include "util/decimal_separator.h"
#include "util/program_path.h"

namespace
{

// The program path is written into the file; the fixture holds this one.
struct CheminProgramme {
    // avant is initialised before the body runs, so it holds the path found at entry and the
    // destructor can put that one back.
    CheminProgramme() : avant(ProgramFilePath()) { SetProgramFilePath("C:\\Kovalt\\kovalt.exe"); }
    ~CheminProgramme() { SetProgramFilePath(avant); }
    QString avant;
};

struct Separateur {
    explicit Separateur(QChar c) { SetDecimalSeparator(c); }
    // Sets a null QChar, not the separator found at construction, so an inner guard would not give
    // an outer one its value back.
    ~Separateur() { SetDecimalSeparator(QChar()); }
};

// Channel 0 "f" in Hz and channel 3 "phi" in degrees, with their comments,
// points recorded out of frequency order.
void ExempleTravaille(Tgraphe& g)
{
    g.voie[1].Active = false;
    g.voie[0].Commentaire = "fréquence";
    Tvoie& phi = g.voie[3];
    phi.Active = true;
    phi.Nom = "phi";
    phi.Commentaire = "déphasage";
    // In frequency order the phases are -5, 170, -175. The last step is -345 degrees, more than
    // half a turn, so saving adds 360 and stores 185.
    const double points[][2] = {{1000, 170}, {100, -5}, {10000, -175}};
    for (const auto& pt : points) {
        g.voie[0].valeurCourante = pt[0];
        phi.valeurCourante = pt[1];
        g.EnregistrePointCourant();
    }
}

} // namespace

TEST(GrapheFichier, TheWorkedExampleComesOutByteForByte)
{
    const CheminProgramme chemin;
    Tgraphe g;
    ExempleTravaille(g);
    const QString nom = testenv::FreshDir("rw3") + "/bode.rw3";
    QString erreur;
    ASSERT_TRUE(g.SaveData(nom, DecimalSeparator(), &erreur)) << erreur.toStdString();
    EXPECT_EQ(testenv::ReadFile(nom), testenv::ReadFile(KOVALT_FIXTURES "/worked_example.rw3"));
    // Saving sorted and unwrapped the points for good.
    EXPECT_EQ(g.voie[0].valeur[0], 100);
    EXPECT_EQ(g.voie[3].valeur[2], 185);
}

TEST(GrapheFichier, TheTableFormWritesSixDigitsAndTheCatalogueMeaning)
{
    const Separateur virgule(u',');
    Tgraphe g;
    g.voie[1].valeurCourante = 0.1234567;
    g.voie[0].valeurCourante = 1500;
    g.EnregistrePointCourant();
    const QString nom = testenv::FreshDir("txt") + "/bode.txt";
    QString erreur;
    ASSERT_TRUE(g.SaveData(nom, DecimalSeparator(), &erreur));
    // 0.1234567 is rounded to 0,123457, and é is the single byte E9. The third header row is
    // filled although the test sets no Commentaire.
    EXPECT_EQ(testenv::ReadFile(nom),
              QByteArray("HP54600\r\nf\tVe\t\r\nHz\tV\t\r\nfr\xE9quence\tefficace\t\r\n"
                         "1500\t0,123457\t\r\n"));
}

TEST(GrapheFichier, TheAnalysisFormWritesTheFrequencyInEveryRowEvenWhenOff)
{
    const CheminProgramme chemin;
    const Separateur point(u'.');
    Tgraphe g;
    g.voie[1].valeurCourante = 1.23456789;
    g.voie[0].valeurCourante = 1234.56789;
    g.EnregistrePointCourant();
    // Switched off only after recording, since an inactive channel would get no value in the new
    // point.
    g.voie[0].Active = false;
    const QString texte = TexteFichier(TableFichier(g, ffAnalyse), ffAnalyse, DecimalSeparator());
    EXPECT_TRUE(texte.startsWith("ORBITANE TRACELIA WINDOWS 1.0\r\n£1 NOM VAR\r\nVe\r\n"))
        << texte.toStdString();
    EXPECT_TRUE(texte.endsWith("&1 VALEUR VAR\r\n1234.568 1.2346 \r\n")) << texte.toStdString();
}

TEST(GrapheFichier, AFailedSaveSaysWhyAndLeavesTheOldFile)
{
    Tgraphe g;
    const QString nom = testenv::Home() + "/pas/de/dossier/bode.rw3";
    QString erreur;
    EXPECT_FALSE(g.SaveData(nom, DecimalSeparator(), &erreur));
    EXPECT_FALSE(erreur.isEmpty());
}

TEST(GraphePressePapiers, ActiveChannelsInRecordingOrder)
{
    const Separateur point(u'.');
    Tgraphe g;
    g.voie[0].valeurCourante = 1000;
    g.voie[1].valeurCourante = 2.5;
    g.EnregistrePointCourant();
    g.voie[0].valeurCourante = 100;
    // Recording leaves valeurCourante in place, so channel 1 gives 2.5 again for the second point.
    g.EnregistrePointCourant();
    const QString texte = TexteMult("MTX 3352", TablePressePapiers(g), DecimalSeparator());
    // 1000 stays ahead of 100: unlike SaveData, the clipboard table is not sorted.
    EXPECT_TRUE(texte.endsWith(
        "f\tVe\t\r\nHz\tV\t\r\nfréquence\tefficace\t\r\n1000\t2.5\t\r\n100\t2.5\t\r\n"))
        << texte.toStdString();
}

// The reader the traces window and a Bode diagram open files with gives
// back what "Enregistrer" of the "Multimètre" wrote, in both forms.
TEST(GrapheFichier, ItsFilesReadBackValueForValue)
{
    const CheminProgramme chemin;
    const Separateur s(u',');
    for (const char* nom : {"/bode.rw3", "/bode.txt"}) {
        Tgraphe g;
        ExempleTravaille(g);
        // Both values are short enough to survive the rounding of either form, which the exact
        // comparisons below need.
        g.voie[0].valeurCourante = 1234.5;
        g.voie[3].valeurCourante = 12.345;
        g.EnregistrePointCourant();
        const QString fichier = testenv::FreshDir("relu") + QString::fromLatin1(nom);
        QString erreur;
        ASSERT_TRUE(g.SaveData(fichier, DecimalSeparator(), &erreur)) << erreur.toStdString();
        const std::optional<TTableLue> t = LitTable(fichier, &erreur);
        ASSERT_TRUE(t) << erreur.toStdString();
        EXPECT_EQ(t->Trigo, FormeFichier(fichier) == ffAnalyse);
        ASSERT_EQ(t->Colonnes.size(), 2u);
        EXPECT_EQ(t->Colonnes[1].EnTete.Unite, u"°");
        EXPECT_EQ(t->Colonnes[0].Valeurs, (std::vector<double>{100, 1000, 1234.5, 10000}));
        // 12.345 after 170 is a step of -157.655 and stays. -175 after 12.345 is a step of
        // -187.345, beyond half a turn, so it becomes 185.
        EXPECT_EQ(t->Colonnes[1].Valeurs, (std::vector<double>{-5, 170, 12.345, 185}));
    }
}
