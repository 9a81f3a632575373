/*
 * Checks how the words of a command line become a TOptionsOutil. Each test writes its line as one
 * string; Lit cuts it into arguments for LitOptions, and the fields of the returned value are
 * compared. A refusal comes back as text in erreur, so accepted lines are mostly checked for an
 * empty erreur before their fields, and refused ones for a fragment of the message.
 */
#include <gtest/gtest.h>

#include "acq/options.h"

namespace
{

// Cuts at spaces and drops empty parts, so a line here cannot hold an argument that is empty or
// contains a space. An empty line gives an empty list, which is how the missing command is tested.
TOptionsOutil Lit(const QString& ligne)
{
    return LitOptions(ligne.split(u' ', Qt::SkipEmptyParts));
}

} // namespace

TEST(OptionsOutil, ReadsWhatItIsGiven)
{
    // Options may stand before the command or after it, with their value as the next argument or
    // behind "=".
    const TOptionsOutil id = Lit("--port COM7 --baud=57600 --handshake dtr identify");
    EXPECT_TRUE(id.erreur.isEmpty()) << id.erreur.toStdString();
    EXPECT_EQ(id.commande, coIdentifie);
    EXPECT_EQ(id.port, 7);
    EXPECT_EQ(id.vitesse, 57600);
    EXPECT_EQ(id.flux, hDTR);

    // A device path lands in chemin and leaves port unset, whereas COM7 above became the number 7.
    const TOptionsOutil chemin = Lit("acquire --port /dev/ttyUSB3");
    EXPECT_EQ(chemin.chemin, "/dev/ttyUSB3");
    EXPECT_FALSE(chemin.port);
    // The prefix is taken in small letters too, and 65535 is the highest number: COM65536 is among
    // the refused lines below.
    EXPECT_EQ(Lit("identify --port com65535").port, 65535);

    const TOptionsOutil m = Lit("--simulate MTX4 measure FREQ:1 AC:2 PHAS:2,1");
    EXPECT_TRUE(m.erreur.isEmpty()) << m.erreur.toStdString();
    EXPECT_EQ(m.simule, sim::Model::MTX4);
    ASSERT_EQ(m.mesures.size(), 3u);
    // Index 1 is AC:2, the second measure of the line. PHAS:2,1 at index 2 gives voie 2 and
    // reference 1, in the order written.
    EXPECT_EQ(m.mesures[1].motCle, "AC");
    EXPECT_EQ(m.mesures[1].voie, 2);
    EXPECT_EQ(m.mesures[2].voie, 2);
    EXPECT_EQ(m.mesures[2].reference, 1);
    // Null means that no --decimal was given, which differs from an explicit point.
    EXPECT_TRUE(m.decimale.isNull());
    // A reading is no CSV: the comma its help offers is taken.
    const TOptionsOutil virgule = Lit("measure --decimal , FREQ:1");
    EXPECT_TRUE(virgule.erreur.isEmpty()) << virgule.erreur.toStdString();
    EXPECT_EQ(virgule.decimale, u',');

    const TOptionsOutil b =
        Lit("bode balayage.csv --ve E --vs=S --phase phi --model bandpass2 --image b.svg");
    EXPECT_TRUE(b.erreur.isEmpty()) << b.erreur.toStdString();
    EXPECT_EQ(b.commande, coBode);
    EXPECT_EQ(b.fichier, "balayage.csv");
    EXPECT_EQ(b.nomVe, "E");
    EXPECT_EQ(b.nomVs, "S");
    EXPECT_EQ(b.nomPhase, "phi");
    EXPECT_EQ(b.modele, gfPasseBande2);
    EXPECT_EQ(b.image, "b.svg");

    EXPECT_EQ(Lit("--settings /tmp/essai identify").reglages, "/tmp/essai");
    EXPECT_TRUE(Lit("--version").version);
    EXPECT_TRUE(Lit("-h").aide);
    // The request for help is kept although an unknown option comes before it.
    EXPECT_TRUE(Lit("acquire --bogus --help").aide);
}

// The form comes from --format, else from the file's extension as
// "Enregistrer" reads it, and CSV on standard output.
TEST(OptionsOutil, ChoosesTheFormOfTheTable)
{
    // A decimale of {} is a null QChar: the line gave none. The extension counts whatever its
    // case, and only the last one does, so mesure.RW3 is fsAnalyse but mesure.rw3.bak is
    // fsTableau. A --format wins over the extension.
    const struct {
        const char* ligne;
        TFormeSortie forme;
        const char* sortie;
        QChar decimale;
    } cas[] = {
        {"acquire", fsCsv, "-", {}},
        {"acquire -o -", fsCsv, "-", {}},
        {"acquire -o mesure.RW3", fsAnalyse, "mesure.RW3", {}},
        {"acquire -o mesure.csv", fsCsv, "mesure.csv", {}},
        {"acquire -o mesure.txt --decimal ,", fsTableau, "mesure.txt", u','},
        {"acquire -o mesure.dat", fsTableau, "mesure.dat", {}},
        {"acquire -o mesure.rw3.bak", fsTableau, "mesure.rw3.bak", {}},
        {"acquire -o - --format txt", fsTableau, "-", {}},
        {"acquire --format=rw3 -o mesure.txt", fsAnalyse, "mesure.txt", {}},
        {"acquire --format csv --decimal .", fsCsv, "-", u'.'},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        const TOptionsOutil o = Lit(c.ligne);
        EXPECT_TRUE(o.erreur.isEmpty()) << o.erreur.toStdString();
        EXPECT_EQ(o.forme, c.forme);
        EXPECT_EQ(o.sortie, c.sortie);
        EXPECT_EQ(o.decimale, c.decimale);
    }
}

TEST(OptionsOutil, SaysWhatIsWrongWithABadLine)
{
    // The sweep rows that test frequencies simulate the pair, otherwise the missing generator
    // would be the error reported. The plan of 501 points comes from ten decades, 1 to 1e10, at 50
    // points each, plus the starting point; that is over the limit of 256.
    const struct {
        const char* ligne;
        const char* erreur;
    } cas[] = {
        {"", "commande manquante"},
        {"frobnicate", "commande inconnue : frobnicate"},
        {"identify encore", "argument en trop : encore"},
        {"--verbose identify", "option inconnue : --verbose"},
        {"identify --baud", "l'option --baud attend une valeur"},
        {"--baud 1200 identify", "vitesse non proposée : 1200"},
        {"--port tty0 identify", "voie série inconnue : tty0"},
        {"--port COM0 identify", "voie série inconnue : COM0"},
        {"--port COM65536 identify", "voie série inconnue : COM65536"},
        {"--port COM123456 identify", "voie série inconnue : COM123456"},
        {"--port COM5x identify", "voie série inconnue : COM5x"},
        {"--port COM identify", "voie série inconnue : COM"},
        {"--handshake rts identify", "contrôle de flux inconnu : rts"},
        {"--simulate ox9 identify", "modèle simulé inconnu : ox9"},
        {"--simulate mtx2 --port COM1 identify", "--port et --simulate"},
        {"acquire --format xls", "format inconnu : xls"},
        {"acquire --decimal ;", "séparateur décimal inconnu"},
        {"acquire --decimal ,", "le CSV s'écrit toujours avec le point"},
        {"identify -o f.csv", "-o ne sert qu'à acquire et sweep"},
        {"measure --format csv FREQ:1", "--format ne sert qu'à acquire"},
        {"sweep --from 100 --to 10000", "sweep attend --generator FAMILLE et --generator-port"},
        {"sweep --generator hp --generator-port COM5 --from 1 --to 2", "générateur inconnu : hp"},
        {"sweep --generator scpi --generator-port lpt1 --from 1 --to 2",
         "port du générateur inconnu : lpt1"},
        {"--simulate mtx2 sweep --generator-port COM5 --from 1 --to 2",
         "--generator-port et --simulate"},
        {"--simulate mtx2 sweep --to 10000", "sweep attend --from F et --to F"},
        {"--simulate mtx2 sweep --from 0 --to 10", "--from mal écrit : 0"},
        {"--simulate mtx2 sweep --from 1,5k --to 10", "--from mal écrit : 1,5k"},
        {"--simulate mtx2 sweep --from 1 --to 2 --per-decade 0", "--per-decade mal écrit : 0"},
        {"--simulate mtx2 sweep --from 1 --to 1e10 --per-decade 50",
         "Le balayage compte 501 points : le tableau en garde 256 au plus"},
        {"--simulate mtx2 sweep --from 1 --to 2 --format csv", "--format ne sert qu'à acquire"},
        {"--simulate mtx2 sweep --from 1 --to 2 --decimal .", "--decimal ne sert qu'à acquire"},
        {"acquire --from 100", "--from ne sert qu'à sweep"},
        {"identify --decimal .", "--decimal ne sert qu'à acquire et measure"},
        {"measure", "au moins une mesure"},
        {"measure FREQ", "mesure mal écrite : FREQ"},
        {"measure FREQ:5", "mesure mal écrite : FREQ:5"},
        {"measure PHAS:2,0", "mesure mal écrite : PHAS:2,0"},
        {"measure FREQ:1 AC:1 AC:2 PHAS:2,1 VPP:1 AMPL:2", "au plus 5 mesures"},
        {"acquire --image f.jpg", "image inconnue : f.jpg"},
        {"identify --image f.png", "--image ne sert qu'à acquire et bode"},
        {"bode a.csv --repeat 2", "--repeat et --interval ne servent qu'à acquire"},
        {"bode", "bode attend un fichier"},
        {"bode a.csv b.csv", "argument en trop : b.csv"},
        {"bode a.csv --model notch", "modèle inconnu : notch"},
        {"acquire --ve E", "--ve, --vs, --phase et --model ne servent qu'à bode"},
        {"measure FREQ:1 --model lowpass1", "--ve, --vs, --phase et --model ne servent qu'à bode"},
        {"--simulate mtx2 bode a.csv", "bode lit un fichier"},
        {"bode a.csv --decimal ,", "--decimal ne sert qu'à acquire et measure"},
        {"acquire --repeat 0", "nombre d'acquisitions mal écrit : 0"},
        {"acquire --repeat 3", "-o et --image contiennent %d"},
        {"acquire --repeat 3 -o t-%03d.csv --image t.png", "-o et --image contiennent %d"},
        {"acquire -o t.csv --interval 2", "--interval sépare les acquisitions de --repeat N"},
        {"acquire --repeat 2 -o t%d.csv --interval -1", "intervalle mal écrit : -1"},
    };
    for (const auto& c : cas) {
        const TOptionsOutil o = Lit(c.ligne);
        // The message may say more than the fragment in the table. The fragments hold accents,
        // hence the explicit conversion from UTF-8, and the line is printed on failure to tell
        // which row it was.
        EXPECT_TRUE(o.erreur.contains(QString::fromUtf8(c.erreur)))
            << c.ligne << " → " << o.erreur.toStdString();
    }
}

TEST(OptionsOutil, ASweepTakesItsGeneratorAndPlan)
{
    // The sweep runs downwards, from 1.5k to 20, and is accepted with its ends in that order. The
    // network address has colons and brackets of its own and must come through unchanged.
    TOptionsOutil o = Lit("sweep --generator rigol --generator-port tcp://[::1]:6000 "
                          "--generator-baud 19200 --from 1.5k --to 20 --per-decade 5 "
                          "--amplitude 0.5 --settle 50 --config rc.kv -o b.csv");
    ASSERT_TRUE(o.erreur.isEmpty()) << o.erreur.toStdString();
    EXPECT_EQ(o.commande, coBalaie);
    EXPECT_EQ(o.generateur, fgRigol);
    EXPECT_EQ(o.portGenerateur, "tcp://[::1]:6000");
    EXPECT_EQ(o.vitesseGenerateur, 19200);
    // The suffix k multiplies by a thousand: 1.5k is 1500.
    EXPECT_EQ(o.plan.de, 1500);
    EXPECT_EQ(o.plan.a, 20);
    EXPECT_EQ(o.plan.parDecade, 5);
    EXPECT_EQ(o.plan.amplitude, 0.5);
    EXPECT_EQ(o.plan.stabilisationMs, 50);
    EXPECT_EQ(o.config, "rc.kv");
    EXPECT_EQ(o.sortie, "b.csv");

    // The defaults, and no port with a simulated pair.
    o = Lit("--simulate mtx2 sweep --from 100 --to 10000");
    ASSERT_TRUE(o.erreur.isEmpty()) << o.erreur.toStdString();
    // With --simulate neither --generator nor --generator-port is required, so the family stays
    // unset instead of taking a default.
    EXPECT_FALSE(o.generateur);
    EXPECT_EQ(o.plan.parDecade, 10);
    EXPECT_EQ(o.plan.amplitude, 1);
    // In milliseconds, like the value of --settle.
    EXPECT_EQ(o.plan.stabilisationMs, 200);
    EXPECT_EQ(o.sortie, "-");
}

TEST(OptionsOutil, ASeriesNumbersItsFiles)
{
    // The interval takes a decimal comma, 0,5 for 0.5, while --from refuses 1,5k. With --repeat
    // above 1, both file names need their %d, or the line is refused.
    const TOptionsOutil o =
        Lit("acquire --repeat 12 --interval 0,5 -o traces-%03d.csv --image f%d.svg");
    EXPECT_TRUE(o.erreur.isEmpty()) << o.erreur.toStdString();
    EXPECT_EQ(o.repetitions, 12);
    EXPECT_EQ(o.intervalle, 0.5);
    // The number pattern does not hide the extension: traces-%03d.csv is still read as CSV.
    EXPECT_EQ(o.forme, fsCsv);
    // The width in the pattern pads with zeros, so 7 becomes 007; a plain %d writes the number as
    // it is.
    EXPECT_EQ(NomNumerote(o.sortie, 7), u"traces-007.csv");
    EXPECT_EQ(NomNumerote(o.image, 12), u"f12.svg");
    // A name without a pattern comes back unchanged whatever the number, so the same call also
    // serves a single acquisition.
    EXPECT_EQ(NomNumerote(QStringLiteral("seul.csv"), 3), u"seul.csv");
}
