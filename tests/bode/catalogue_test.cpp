/*
 * Checks how the list of measurements is read from an ini file: an index section names the entries
 * in order, and each entry's own section gives its fields. The shipped file is read as it stands,
 * small files written on the spot cover missing keys, and the last test covers files that give no
 * list at all.
 */
#include <cerrno>
#include <gtest/gtest.h>

#include "bode/catalogue.h"
#include "platform/system_error.h"
#include "support/test_env.h"

TEST(Catalogue, TheShippedFileListsTheNineMeasurementsInOrder)
{
    const TListeVoies liste = LitCatalogue(KOVALT_SOURCE "/app/kovalt.ini");
    const char* attendus[] = {"Fréquence",
                              "Période",
                              "Phase",
                              "Temps de montée",
                              "Rapport cyclique",
                              "Tension : moyenne",
                              "Tension : crête-crête",
                              "Tension : efficace",
                              "Tension : amplitude"};
    // An assertion that stops the test, because the lines below index the list up to 8.
    ASSERT_EQ(liste.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(liste[i]->Signif, QString::fromUtf8(attendus[i]));
    EXPECT_EQ(liste[2]->Command, "PHAS");
    EXPECT_EQ(liste[2]->Unite, QStringLiteral("°"));
    EXPECT_EQ(liste[3]->CommandMTX, "RIS");
    EXPECT_EQ(liste[0]->duree, 200);
    EXPECT_FALSE(liste[0]->Active); // only the listed fields are filled
}

// The index holds two keys, so two entries are read, under the keys 0 and 1. Key 0 does not exist
// and gives an empty entry, key 1 gives A, and key 2 is not reached. The duration "x" is not a
// number and falls back to 200, as a missing one does.
TEST(Catalogue, KeysFromOneLoseTheLastEntryAndMissingKeysDefault)
{
    const QString ini = testenv::WriteFile(testenv::FreshDir("cat") + "/k.ini",
                                           "[Index]\r\n1=A\r\n2=B\r\n[A]\r\nNom=a\r\nDuree=x\r\n"
                                           "[B]\r\nNom=b\r\n");
    const TListeVoies liste = LitCatalogue(ini);
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0]->Nom, ""); // key "0" is missing: an empty entry
    EXPECT_EQ(liste[0]->duree, 200);
    EXPECT_EQ(liste[1]->Nom, "a"); // entry 1 is A; B is lost
    EXPECT_EQ(liste[1]->duree, 200);
}

// A file that is there but cannot be read is not "non trouvé": the user is
// told which file, and why.
TEST(Catalogue, NoFileOrNoIndexGivesAnEmptyListAndSaysWhy)
{
    const QString dossier = testenv::FreshDir("a-folder");
    const QString nonTrouve = QStringLiteral("Mode multimètre impossible : Kovalt.ini non trouvé");
    // A file without an index section gets the same message as an absent one. The folder exists
    // but cannot be read as a file, which provokes a real read error; the expected text is built
    // from the same system error, so it does not depend on the system's wording.
    const struct {
        QString fichier, message;
    } table[] = {
        {testenv::Home() + "/absent.ini", nonTrouve},
        {testenv::WriteFile(testenv::FreshDir("cat") + "/k.ini", "[COM]\r\nNUMBER=1\r\n"),
         nonTrouve},
        {dossier,
         QStringLiteral("Mode multimètre impossible : Lecture impossible du fichier %1 : %2")
             .arg(dossier, SystemMessage(EISDIR))},
    };
    for (const auto& c : table) {
        QString message;
        EXPECT_TRUE(LitCatalogue(c.fichier, &message).empty()) << c.fichier.toStdString();
        EXPECT_EQ(message, c.message);
    }
}
