#include <gtest/gtest.h>

#include "bode/ui/bode_window.h"
#include "display/ui/traces_window.h"
#include "platform/ini_file.h"
#include "support/program_windows.h"

namespace
{

class FichierBode : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        SetComPortTable({});
        ReglagesAvecCatalogue();
    }
    static void TearDownTestSuite() { ClearComPortTable(); }

    QString Fichier(const QString& nom, const QByteArray& octets)
    {
        return testenv::WriteFile(testenv::FreshDir(QStringLiteral("bode")) + u'/' + nom, octets);
    }

    TFenetres fenetres;
    TOscilloForm& form = fenetres.OscilloForm;
};

} // namespace

// `kovalt FILE` decides by what the file holds: a sweep or a table of the
// "Multimètre" opens in the Bode diagram, with the model of the set-up next
// to the program; any other file in the traces window.
TEST_F(FichierBode, TheFilesContentChoosesTheWindow)
{
    {
        TReglageBode modele;
        modele.genre = gfPasseBas1;
        TIniFile ini(OwnFilePath(QStringLiteral(".KV")), TIniEncoding::Cp1252);
        EcritReglageBode(ini, modele);
    }
    // Named .txt on purpose: the content decides, not the name.
    form.OuvreFichier(Fichier(QStringLiteral("rc.txt"), "HP54600\r\nf\tVe\tVs\t\r\nHz\tV\tV\t\r\n"
                                                        "fréquence\tefficace\tefficace\t\r\n"
                                                        "100\t1\t1\t\r\n1000\t1\t0,7\t\r\n"));
    ASSERT_TRUE(form.BodeFichier);
    EXPECT_TRUE(form.BodeFichier->isVisible());
    EXPECT_EQ(form.BodeFichier->windowTitle(), "Diagramme de Bode - rc.txt");
    EXPECT_EQ(form.BodeFichier->Diagramme().reponse.points.size(), 2u);
    EXPECT_EQ(form.BodeFichier->Diagramme().reglage.genre, gfPasseBas1);
    EXPECT_FALSE(form.TracesForm);

    form.OuvreFichier(Fichier(QStringLiteral("balayage.csv"), "f_gen,f,Ve,Vs\n100,101,1,1\n"));
    EXPECT_EQ(form.BodeFichier->windowTitle(), "Diagramme de Bode - balayage.csv");

    form.OuvreFichier(Fichier(QStringLiteral("traces.csv"), "t,V1,V2\n0,1,2\n1,2,3\n"));
    ASSERT_TRUE(form.TracesForm);
    EXPECT_EQ(form.TracesForm->windowTitle(), "Traces - traces.csv");
}
