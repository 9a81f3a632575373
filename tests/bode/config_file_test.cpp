/*
 * Checks the ".KV" set-up files: what is written for the five channels and the multimeter flag,
 * and what is read back from whole, damaged, foreign or truncated files. The rule throughout is
 * that a key that is missing or unreadable takes its default by itself, without spoiling its
 * neighbours. Numbers follow the program-wide decimal separator, so a test that depends on it sets
 * it first. The last tests cover failed writes, file names and the catalogue's texts.
 */
#include <QFileInfo>
#include <gtest/gtest.h>

#include "bode/catalogue.h"
#include "bode/config_file.h"
#include "bode/graph.h"
#include "platform/file_size_limit.h"
#include "platform/ini_file.h"
#include "support/test_env.h"
#include "util/decimal_separator.h"

namespace
{

// Sets the separator for a scope. The destructor goes back to the default, not to the previous
// separator, so these guards follow one another and are not nested.
struct Separateur {
    explicit Separateur(QChar c) { SetDecimalSeparator(c); }
    ~Separateur() { SetDecimalSeparator(QChar()); }
};

// Writes the bytes to a new file and reads them into a graph whose channels were first filled with
// other values. A default found afterwards was therefore set by the reading and is not a leftover.
Tgraphe Lit(const QByteArray& contenu, bool* mesure = nullptr)
{
    const QString chemin = testenv::WriteFile(testenv::FreshDir("kv") + "/c.KV", contenu);
    const TIniFile ini(chemin, TIniEncoding::Cp1252);
    Tgraphe g;
    // Values a file must overwrite or reset to the table's.
    for (Tvoie& v : g.voie) {
        v.Nom = "avant";
        v.mini = 42;
        v.NumVoie = 2;
        v.duree = 7;
    }
    LitVoiesConfig(ini, g);
    if (mesure) *mesure = LitMesureConfig(ini);
    return g;
}

// Compares channel i with the table of defaults; sauf lists, separated by commas, the fields that
// the file did set and that are not compared.
void AttendDefauts(const Tgraphe& g, std::size_t i, const char* sauf = "")
{
    const TvoieRecord& d = VoiesDefaut[i];
    const Tvoie& v = g.voie[i];
    const QStringList s = QString(sauf).split(u',');
    if (!s.contains("Nom")) {
        EXPECT_EQ(v.Nom, QString::fromUtf16(d.Nom)) << i;
    }
    EXPECT_EQ(v.Unite, QString::fromUtf16(d.Unite)) << i;
    EXPECT_EQ(v.Signif, QString::fromUtf16(d.Signif)) << i;
    EXPECT_EQ(v.Command, d.Command) << i;
    EXPECT_EQ(v.CommandMTX, d.CommandMTX) << i;
    if (!s.contains("Active")) {
        EXPECT_EQ(v.Active, d.Active) << i;
    }
    EXPECT_EQ(v.Positive, d.Positive) << i;
    if (!s.contains("Mini")) {
        EXPECT_EQ(v.mini, d.mini) << i;
    }
    if (!s.contains("Maxi")) {
        EXPECT_EQ(v.maxi, d.maxi) << i;
    }
    // These two are compared with fixed numbers. The duration differs by origin: a missing key
    // reads as 200, while a fresh graph is written with Duree=0.
    EXPECT_EQ(v.NumVoie, 1) << i;
    EXPECT_EQ(v.duree, 200) << i;
}

} // namespace

TEST(ConfigFichier, AFreshFileFromTheDefaultsReadsLineByLine)
{
    const Separateur point(u'.');
    const QString chemin = testenv::FreshDir("kv") + "/k.KV";
    Tgraphe g;
    {
        TIniFile ini(chemin, TIniEncoding::Cp1252);
        EcritConfigFichier(ini, g, false);
    }
    // Raw bytes are compared, so the encoding and the CRLF line ends count too: in Windows-1252,
    // E9 is é, 85 is the ellipsis and B0 the degree sign.
    const QByteArray octets = testenv::ReadFile(chemin);
    EXPECT_TRUE(
        octets.startsWith("[Kovalt]\r\nMESURE=0\r\n[Voie0]\r\nNom=f\r\nUnite=Hz\r\n"
                          "Signif=fr\xE9quence\r\nCommand=FREQ\r\nCommandMtx=FREQ\r\nActive=1\r\n"
                          "Positive=1\r\nMini=100\r\nMaxi=10000\r\nNum\xE9ro=1\r\nDuree=0\r\n"
                          "[Voie1]\r\nNom=Ve\r\n"))
        << octets.constData();
    EXPECT_TRUE(
        octets.contains("[Voie3]\r\nNom=\x85\r\nUnite=\xB0\r\nSignif=phase(1,2)\r\nCommand=PHAS\r\n"
                        "CommandMtx=PHAS\r\nActive=0\r\nPositive=0\r\nMini=-180\r\nMaxi=180\r\n"));
    EXPECT_TRUE(
        octets.endsWith("[Voie4]\r\nNom=V\r\nUnite=V\r\nSignif=amplitude\r\nCommand=AMPL\r\n"
                        "CommandMtx=AMPL\r\nActive=0\r\nPositive=1\r\nMini=0\r\nMaxi=5\r\n"
                        "Num\xE9ro=1\r\nDuree=0\r\n"));
}

TEST(ConfigFichier, RoundTripKeepsEveryWrittenField)
{
    const Separateur virgule(u',');
    const QString chemin = testenv::FreshDir("kv") + "/r.KV";
    Tgraphe g;
    Tvoie& v = g.voie[2];
    v.Nom = "Vé";
    v.Unite = "mV";
    v.Signif = "Tension : crête-crête";
    v.Command = "VPP";
    v.CommandMTX = "PTP";
    v.Active = true;
    v.Positive = false;
    v.mini = -0.5;
    v.maxi = 1e-5;
    v.NumVoie = 4;
    v.duree = 250;
    // Fifteen significant digits, which must all survive the trip through text.
    g.voie[0].maxi = 123456.789012345;
    {
        TIniFile ini(chemin, TIniEncoding::Cp1252);
        EcritConfigFichier(ini, g, true);
    }
    // The file itself carries the comma, and small numbers are in exponent form.
    EXPECT_TRUE(testenv::ReadFile(chemin).contains("Mini=-0,5\r\nMaxi=1E-5\r\n"));
    const TIniFile ini(chemin, TIniEncoding::Cp1252);
    // A new graph, so the values checked below can come from nowhere but the file.
    Tgraphe lu;
    LitVoiesConfig(ini, lu);
    EXPECT_TRUE(LitMesureConfig(ini));
    const Tvoie& w = lu.voie[2];
    EXPECT_EQ(w.Nom, "Vé");
    EXPECT_EQ(w.Unite, "mV");
    EXPECT_EQ(w.Signif, "Tension : crête-crête");
    EXPECT_EQ(w.Command, "VPP");
    EXPECT_EQ(w.CommandMTX, "PTP");
    EXPECT_TRUE(w.Active);
    EXPECT_FALSE(w.Positive);
    EXPECT_EQ(w.mini, -0.5);
    EXPECT_EQ(w.maxi, 1e-5);
    EXPECT_EQ(w.NumVoie, 4);
    EXPECT_EQ(w.duree, 250);
    EXPECT_EQ(lu.voie[0].maxi, 123456.789012345);
}

TEST(ConfigFichier, MissingKeysTakeTheTableNotTheCurrentValues)
{
    // Starts true, so that false must come from the reading.
    bool mesure = true;
    const Tgraphe g = Lit("[Voie2]\r\nActive=1\r\n", &mesure);
    EXPECT_FALSE(mesure);
    EXPECT_TRUE(g.voie[2].Active);
    // Channel 2 differs from the table by its single key; the four others have no section and take
    // the table whole.
    for (std::size_t i = 0; i < 5; ++i) AttendDefauts(g, i, i == 2 ? "Active" : "");

    // An empty file, blank lines and a foreign section all give the defaults, without an error.
    for (const QByteArray& vide :
         {QByteArray(), QByteArray("\r\n\r\n"), QByteArray("[Autre]\r\nNom=x\r\n")}) {
        const Tgraphe d = Lit(vide, &mesure);
        EXPECT_FALSE(mesure);
        for (std::size_t i = 0; i < 5; ++i) AttendDefauts(d, i);
    }
}

// A stray NUL byte in a header: the channel keeps its set-up, and the set-up
// written at closing goes into that section, not a fresh one of defaults.
TEST(ConfigFichier, ANulByteInAHeaderKeepsTheChannel)
{
    // The length is given because the text holds a NUL, at which a plain conversion would stop:
    // seven characters up to and including the NUL, then the bracket and the line end, make 10.
    const QByteArray entete("[Voie2\0]\r\n", 10);
    const QString chemin =
        testenv::WriteFile(testenv::FreshDir("kv") + "/n.KV", entete + "Active=1\r\nNom=Us\r\n");
    TIniFile ini(chemin, TIniEncoding::Cp1252);
    Tgraphe g;
    LitVoiesConfig(ini, g);
    EXPECT_TRUE(g.voie[2].Active);
    EXPECT_EQ(g.voie[2].Nom, "Us");
    EcritConfigFichier(ini, g, false);
    const QByteArray ecrit = testenv::ReadFile(chemin);
    // One header means that the damaged section was reused. Its two keys keep their place, and
    // those it lacked are added after them.
    EXPECT_EQ(ecrit.count("[Voie2"), 1);
    EXPECT_TRUE(ecrit.startsWith(entete + "Active=1\r\nNom=Us\r\nUnite=")) << ecrit.constData();
    Tgraphe relu;
    LitVoiesConfig(TIniFile(chemin, TIniEncoding::Cp1252), relu);
    EXPECT_TRUE(relu.voie[2].Active);
}

TEST(ConfigFichier, UnreadableValuesTakeTheirDefaultOneByOne)
{
    const Separateur point(u'.');
    bool mesure = true;
    // Each value fails in its own way: a word for a flag, an empty flag, a comma while the
    // separator is a point, a number beyond a double, a letter, and a fraction for a whole number.
    // In channel 4 they are trailing letters, a doubled sign and a number beyond 32 bits.
    const Tgraphe g = Lit("[Kovalt]\r\nMESURE=oui\r\n"
                          "[Voie1]\r\nActive=vrai\r\nPositive=\r\nMini=0,5\r\nMaxi=1e999\r\n"
                          "Num\xE9ro=x\r\nDuree=1.5\r\n"
                          "[Voie4]\r\nMaxi=12abc\r\nMini=--3\r\nNum\xE9ro=99999999999\r\n",
                          &mesure);
    EXPECT_FALSE(mesure);
    AttendDefauts(g, 1);
    AttendDefauts(g, 4);
}

TEST(ConfigFichier, NumbersFollowTheLocaleSeparator)
{
    {
        const Separateur virgule(u',');
        // The blanks around the minimum are accepted, as is the exponent after a decimal comma.
        const Tgraphe g = Lit("[Voie1]\r\nMaxi=0,5\r\nMini= -2,5E-3 \r\n[Voie2]\r\nMaxi=0.5\r\n");
        EXPECT_EQ(g.voie[1].maxi, 0.5);
        EXPECT_EQ(g.voie[1].mini, -2.5e-3);
        EXPECT_EQ(g.voie[2].maxi, 5); // a point is no separator here
    }
    const Separateur point(u'.');
    const Tgraphe g = Lit("[Voie1]\r\nMaxi=0,5\r\nMini=1e300\r\n");
    // The same text, 0,5, is unreadable once the separator is a point, so the table's 5 comes
    // back.
    EXPECT_EQ(g.voie[1].maxi, 5);
    EXPECT_EQ(g.voie[1].mini, 1e300);
}

TEST(ConfigFichier, TextsReadInUtf8OrWindows1252LineByLine)
{
    // The accent matters in the key as well as in the value: Numéro must be found in either
    // encoding.
    const Tgraphe utf8 = Lit("[Voie0]\r\nSignif=fréquence\r\nNuméro=2\r\n[VOIE1]\r\nnom=Vé\r\n");
    EXPECT_EQ(utf8.voie[0].Signif, "fréquence");
    EXPECT_EQ(utf8.voie[0].NumVoie, 2);
    EXPECT_EQ(utf8.voie[1].Nom, "Vé"); // sections and keys in any case
    // One file with both encodings: the lines of channel 0 are in Windows-1252, and C3 A9 is é in
    // UTF-8. Decoding the file as a whole would spoil one or the other.
    const Tgraphe mixte = Lit("[Voie0]\r\nSignif=fr\xE9quence\r\nNum\xE9ro=3\r\n"
                              "[Voie1]\r\nNom=V\xC3\xA9\r\n");
    EXPECT_EQ(mixte.voie[0].Signif, "fréquence");
    EXPECT_EQ(mixte.voie[0].NumVoie, 3);
    EXPECT_EQ(mixte.voie[1].Nom, "Vé");
}

// Values as the profile functions give them: blanks and one pair of quotes
// around them go, so the command sent is the keyword alone.
TEST(ConfigFichier, ValuesLoseTheirBlanksAndQuotes)
{
    const Separateur point(u'.');
    // The single quotes around the name go, but the blanks inside them stay, so quoting is how a
    // value keeps its outer blanks.
    const Tgraphe g = Lit("[Voie0]\r\nCommandMtx = FREQ \r\nCommand=\"PER\"\r\n"
                          "Nom = ' f '\r\nActive = 0 \r\nMaxi= 20 \r\nNum\xE9ro = 2\r\n");
    EXPECT_EQ(g.voie[0].CommandMTX, "FREQ");
    EXPECT_EQ(g.voie[0].Command, "PER");
    EXPECT_EQ(g.voie[0].Nom, " f ");
    EXPECT_FALSE(g.voie[0].Active);
    EXPECT_EQ(g.voie[0].maxi, 20);
    EXPECT_EQ(g.voie[0].NumVoie, 2);
}

TEST(ConfigFichier, AnInputTheInstrumentCannotHaveReadsAsOne)
{
    // Inputs go from 1 to 4. 258 and 256 catch a number cut to one byte before the check: 258
    // would become 2 and pass for a valid input. The last two are the limits of a 32-bit integer.
    // As Lit starts each channel on input 2, a 1 here does come from the reading.
    const std::pair<const char*, int> cas[] = {{"1", 1},   {"4", 4},          {"0", 1},
                                               {"5", 1},   {"-1", 1},         {"258", 1},
                                               {"256", 1}, {"2147483647", 1}, {"-2147483648", 1}};
    for (const auto& [texte, numero] : cas) {
        const Tgraphe g = Lit("[Voie1]\r\nNum\xE9ro=" + QByteArray(texte) + "\r\n");
        EXPECT_EQ(g.voie[1].NumVoie, numero) << texte;
    }
}

// A save that fails leaves the old set-up whole, never half of it.
TEST(ConfigFichier, AWriteThatFailsLeavesTheOldFileWhole)
{
    // The old file has the flag at 1 and the failed save asks for 0, so the checks after it can
    // tell the two apart.
    const QByteArray avant = "[Kovalt]\r\nMESURE=1\r\n";
    const QString chemin = testenv::WriteFile(testenv::FreshDir("kv") + "/p.KV", avant);
    TIniFile ini(chemin, TIniEncoding::Cp1252);
    {
        // Five channels take more than 300 bytes, so the write starts and is then stopped by the
        // limit, as on a full disk. The block lifts the limit before the file is read again.
        const TFileSizeLimit limite(300);
        EXPECT_THROW(EcritConfigFichier(ini, Tgraphe(), false), EIniFileException);
    }
    EXPECT_EQ(testenv::ReadFile(chemin), avant);
    EXPECT_TRUE(LitMesureConfig(ini)); // and the object with it
}

TEST(ConfigFichier, ATruncatedFileKeepsWhatItHolds)
{
    const Separateur point(u'.');
    // The last line has no line end and still counts.
    const Tgraphe g = Lit("[Kovalt]\r\nMESURE=0\r\n[Voie0]\r\nNom=F\r\nMaxi=20");
    EXPECT_EQ(g.voie[0].Nom, "F");
    EXPECT_EQ(g.voie[0].maxi, 20);
    AttendDefauts(g, 0, "Nom,Maxi");
    // The header is cut before its bracket closes: channel 0 keeps its name and channel 1 takes
    // the defaults.
    const Tgraphe h = Lit("[Voie0]\r\nNom=F\r\n[Voi");
    EXPECT_EQ(h.voie[0].Nom, "F");
    AttendDefauts(h, 1);
}

TEST(ConfigFichier, NamesKeepTheWindowsViewOfTheExtension)
{
    // These checks need a file system that tells x.KV from x.kv, since both exist side by side at
    // the end.
    const QString dossier = testenv::FreshDir("noms");
    EXPECT_EQ(FichierConfigAEcrire(dossier + "/x.txt"), dossier + "/x.KV");
    EXPECT_EQ(FichierConfigAEcrire(dossier + "/x"), dossier + "/x.KV");
    // With no such file yet, there is nothing to read and the answer is empty, while a name to
    // write is given in every case.
    EXPECT_EQ(FichierConfigALire(dossier + "/x.kv"), "");

    testenv::WriteFile(dossier + "/x.KV", "[Kovalt]\r\n");
    // Only x.KV exists at this point, so it is found whatever the case or the extension asked for.
    EXPECT_EQ(FichierConfigALire(dossier + "/x.kv"), dossier + "/x.KV");
    EXPECT_EQ(FichierConfigALire(dossier + "/x.txt"), dossier + "/x.KV");

    // A file made elsewhere as x.kv is the same configuration: read and
    // replaced under its own name, never doubled by an x.KV.
    testenv::WriteFile(dossier + "/y.kv", "[Kovalt]\r\n");
    EXPECT_EQ(FichierConfigALire(dossier + "/y.KV"), dossier + "/y.kv");
    EXPECT_EQ(FichierConfigAEcrire(dossier + "/y.txt"), dossier + "/y.kv");
    EXPECT_EQ(FichierConfigALire(dossier + "/y"), dossier + "/y.kv");

    // Both exist: the one chosen.
    testenv::WriteFile(dossier + "/x.kv", "[Kovalt]\r\n");
    EXPECT_EQ(FichierConfigALire(dossier + "/x.kv"), dossier + "/x.kv");
    EXPECT_EQ(FichierConfigALire(dossier + "/x.KV"), dossier + "/x.KV");
}

TEST(ConfigFichier, TheShippedCatalogueSurvivesAKvFile)
{
    // Windows-1252 has no Greek: a name the catalogue gives a channel must
    // read back from the channel's ".kv" as it was written.
    const TListeVoies catalogue = LitCatalogue(KOVALT_SOURCE "/app/kovalt.ini");
    ASSERT_FALSE(catalogue.empty());
    const QString chemin = testenv::FreshDir("kv") + "/c.KV";
    for (const auto& entree : catalogue) {
        // A new graph for each entry, written over the same file, so every pass checks one entry's
        // three texts on their own.
        Tgraphe g;
        Tvoie& v = g.voie[1];
        v.Nom = entree->Nom;
        v.Unite = entree->Unite;
        v.Signif = entree->Signif;
        {
            TIniFile ini(chemin, TIniEncoding::Cp1252);
            EcritConfigFichier(ini, g, false);
        }
        Tgraphe lu;
        LitVoiesConfig(TIniFile(chemin, TIniEncoding::Cp1252), lu);
        EXPECT_EQ(lu.voie[1].Nom, v.Nom);
        EXPECT_EQ(lu.voie[1].Unite, v.Unite);
        EXPECT_EQ(lu.voie[1].Signif, v.Signif);
    }
}
