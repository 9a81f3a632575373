#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <numbers>

#include "bode/graph.h"
#include "support/synthetic_response.h"
#include "tool_process.h"
#include "util/decimal_separator.h"

namespace
{

// A sweep's CSV of those readings, as kovalt-acq sweep writes one with the
// shipped set-up: the generator's frequency, then f, Ve, Vs and φ; a
// reading without a value is an empty field.
QString Balayage(const QString& nom, const LecturesSynthese& l)
{
    const auto champ = [](double v) {
        return std::isnan(v) ? QByteArray() : QByteArray::number(v, 'g', 17);
    };
    QByteArray csv = "f_gen,f,Ve,Vs,φ\n";
    for (std::size_t i = 0; i < l.f.size(); ++i)
        csv += champ(l.f[i]) + ',' + champ(l.f[i]) + ',' + champ(l.ve[i]) + ',' + champ(l.vs[i]) +
               ',' + champ(l.phase[i]) + '\n';
    return testenv::WriteFile(testenv::FreshDir("bode") + '/' + nom, csv);
}

// What the tool printed, by name; every line "name<TAB>value" with a point.
std::map<std::string, double> Resultats(const TResultatOutil& r)
{
    std::map<std::string, double> valeurs;
    for (const QByteArray& ligne : r.sortie.split('\n')) {
        if (ligne.isEmpty()) continue;
        const QList<QByteArray> champs = ligne.split('\t');
        EXPECT_EQ(champs.size(), 2) << ligne.constData();
        bool ok = false;
        valeurs[champs[0].toStdString()] = champs.value(1).toDouble(&ok);
        EXPECT_TRUE(ok) << ligne.constData();
    }
    return valeurs;
}

TResultatOutil Bode(const QStringList& args)
{
    return Execute(QStringList{"bode"} + args, LocaleFrancaise());
}

// The cut-off of each kind, worked out from the model alone: 3 dB below
// the gain of the first point (a low-pass), of the last (a high-pass), of
// f0 (a band-pass), as x = f/f0.
double CoupureBas1(double x1)
{
    return std::sqrt(1 + 2 * x1 * x1); // 1 + x² = 2 (1 + x1²)
}
double CoupureHaut1(double xn)
{
    const double r = xn * xn / (1 + xn * xn) / 2; // x²/(1 + x²) = r
    return std::sqrt(r / (1 - r));
}
// (1 - x²)² + x²/Q² = 2 D, D that of x1: x⁴ - b x² + 1 - 2D = 0.
double CoupureBas2(double x1, double Q)
{
    const double d = std::pow(1 - x1 * x1, 2) + x1 * x1 / (Q * Q);
    const double b = 2 - 1 / (Q * Q);
    return std::sqrt((b + std::sqrt(b * b - 4 * (1 - 2 * d))) / 2);
}

struct CasModele {
    const char* nom;
    TModeleFiltre vrai;
    std::map<std::string, double> attendus;
};

} // namespace

// Exact readings, 257 points over two decades, f0 among them: the cut-offs
// read between points and the fit's values against the closed forms.
TEST(OutilBode, CutOffsAndFitsMatchTheClosedForms)
{
    const double f0 = 1000, x1 = 0.1, xn = 10; // the range: f0/10 to 10 f0
    const auto bande = [&](double Q) {
        const double a = std::sqrt(1 + 1 / (4 * Q * Q)), b = 1 / (2 * Q);
        return std::map<std::string, double>{
            {"f1", f0 * (a - b)},  {"f2", f0 * (a + b)}, {"f0", f0},
            {"bandwidth", f0 / Q}, {"phase_f1", 45},     {"phase_f2", -45},
            {"fit_f0", f0},        {"fit_Q", Q},         {"fit_K", 1}};
    };
    const auto bas2 = [&](double Q) {
        return std::map<std::string, double>{
            {"fc", f0 * CoupureBas2(x1, Q)}, {"fit_f0", f0}, {"fit_Q", Q}, {"fit_K", 2}};
    };
    const double rc = 1 / (2 * std::numbers::pi * 1e3 * 1e-7); // 1 kΩ, 100 nF: 1,59 kHz
    const CasModele cas[] = {
        {"lowpass1",
         ModeleRC(gfPasseBas1, 1e3, 1e-7, 1),
         {{"fc", rc * CoupureBas1(x1)}, {"fit_fc", rc}, {"fit_K", 1}}},
        {"highpass1",
         {gfPasseHaut1, 0.5, f0},
         {{"fc", f0 * CoupureHaut1(xn)}, {"fit_fc", f0}, {"fit_K", 0.5}}},
        {"bandpass2", {gfPasseBande2, 1, f0, 0.5}, bande(0.5)},
        {"bandpass2", {gfPasseBande2, 1, f0, 2}, bande(2)},
        {"bandpass2", {gfPasseBande2, 1, f0, 10}, bande(10)},
        {"lowpass2", {gfPasseBas2, 2, f0, 0.5}, bas2(0.5)},
        {"lowpass2", {gfPasseBas2, 2, f0, 2}, bas2(2)},
        {"lowpass2", {gfPasseBas2, 2, f0, 10}, bas2(10)},
        {"highpass2",
         {gfPasseHaut2, 1, f0, 2},
         {{"fc", f0 / CoupureBas2(1 / xn, 2)}, {"fit_f0", f0}, {"fit_Q", 2}}},
    };
    for (const CasModele& c : cas) {
        const double centre = c.vrai.f0;
        SCOPED_TRACE(std::string(c.nom) + " Q=" + std::to_string(c.vrai.Q));
        const QString csv = Balayage("exact.csv", Lectures(c.vrai, centre * x1, centre * xn, 257));
        const TResultatOutil r = Bode({csv, "--model", c.nom});
        ASSERT_EQ(r.statut, 0) << r.erreurs.toStdString();
        std::map<std::string, double> v = Resultats(r);
        for (const auto& [nom, attendu] : c.attendus) {
            ASSERT_TRUE(v.count(nom)) << nom;
            if (nom.rfind("fit_", 0) == 0) { // exact points: to the last digits printed
                EXPECT_NEAR(v[nom] / attendu, 1, 1e-7) << nom;
            } else if (nom.rfind("phase", 0) == 0) {
                EXPECT_NEAR(v[nom], attendu, 1) << nom;
            } else { // read linearly in log f between points 1.8 % apart
                EXPECT_NEAR(v[nom], attendu, 2e-3 * f0) << nom;
            }
        }
        EXPECT_LT(v["fit_rms_dB"], 1e-4);
        EXPECT_TRUE(v.count(SecondOrdre(c.vrai.genre) ? "fit_f0_u" : "fit_fc_u"));
    }
}

// With 1 % noise, the true values lie within two standard uncertainties.
TEST(OutilBode, WithNoiseTheTruthLiesWithinTwoUncertainties)
{
    const struct {
        const char* nom;
        TModeleFiltre vrai;
    } cas[] = {
        {"lowpass1", {gfPasseBas1, 1, 1591.5}},
        {"bandpass2", {gfPasseBande2, 0.8, 1000, 2}},
        {"lowpass2", {gfPasseBas2, 1, 1000, 10}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString csv = Balayage("bruit.csv", Lectures(c.vrai, 100, 10000, 101, 0.01, 7));
        const TResultatOutil r = Bode({csv, "--model", c.nom});
        ASSERT_EQ(r.statut, 0) << r.erreurs.toStdString();
        std::map<std::string, double> v = Resultats(r);
        const std::string f = SecondOrdre(c.vrai.genre) ? "fit_f0" : "fit_fc";
        EXPECT_LE(std::fabs(v[f] - c.vrai.f0), 2 * v[f + "_u"]) << v[f] << " ± " << v[f + "_u"];
        EXPECT_LE(std::fabs(v["fit_K"] - c.vrai.K), 2 * v["fit_K_u"]);
        if (SecondOrdre(c.vrai.genre)) {
            EXPECT_LE(std::fabs(v["fit_Q"] - c.vrai.Q), 2 * v["fit_Q_u"]);
        }
        EXPECT_NEAR(v["fit_rms_dB"], 20 * std::log10(1.01), 0.05);
    }
}

// Where the range ends, where it has no cut-off, and the readings that
// give no gain.
TEST(OutilBode, EndsOfTheRangeNoCutOffAndZeroVe)
{
    const TModeleFiltre rc{gfPasseBas1, 1, 1000};
    // The cut-off between the last two points, and just past the last one.
    const TResultatOutil fin = Bode({Balayage("fin.csv", Lectures(rc, 10, 1010, 50))});
    ASSERT_EQ(fin.statut, 0) << fin.erreurs.toStdString();
    EXPECT_NEAR(Resultats(fin)["fc"], 1000, 1);
    EXPECT_EQ(Bode({Balayage("avant.csv", Lectures(rc, 10, 990, 50))}).statut, 1);

    const TResultatOutil plat = Bode({Balayage("plat.csv", Lectures(rc, 10, 100, 20))});
    EXPECT_EQ(plat.statut, 1);
    EXPECT_TRUE(plat.sortie.isEmpty()) << plat.sortie.constData();
    EXPECT_TRUE(plat.erreurs.contains("Pas de coupure dans la plage mesurée"))
        << plat.erreurs.toStdString();

    const TResultatOutil seul =
        Bode({Balayage("seul.csv", Lectures(rc, 1000, 1000, 1)), "--model", "lowpass1"});
    EXPECT_EQ(seul.statut, 1);
    EXPECT_TRUE(seul.erreurs.contains("Pas de coupure dans la plage mesurée"));
    EXPECT_TRUE(seul.erreurs.contains("Trop peu de points pour ajuster ce modèle"))
        << seul.erreurs.toStdString();

    LecturesSynthese l = Lectures(rc, 100, 10000, 21);
    l.ve[3] = 0;
    l.ve[7] = std::nan("");
    const TResultatOutil zero = Bode({Balayage("zero.csv", l)});
    ASSERT_EQ(zero.statut, 0) << zero.erreurs.toStdString();
    EXPECT_TRUE(zero.erreurs.contains("2 point(s) écarté(s) sur 21 : fréquence, Ve ou Vs nul ou "
                                      "manquant"))
        << zero.erreurs.toStdString();
    EXPECT_NEAR(Resultats(zero)["fc"] / 1000, 1, 0.02);
}

// A file that does not read, or whose columns cannot be told, is said and
// fails; the columns can be named.
TEST(OutilBode, MalformedFilesAndNamedColumns)
{
    const QString dossier = testenv::FreshDir("bode");
    const QString mauvais =
        testenv::WriteFile(dossier + "/mauvais.csv", "f_gen,f,Ve,Vs\n100,1,x,1\n");
    TResultatOutil r = Bode({mauvais});
    EXPECT_EQ(r.statut, 1);
    EXPECT_TRUE(r.erreurs.contains("Ligne 2 : « x » n'est pas un nombre"))
        << r.erreurs.toStdString();

    EXPECT_EQ(Bode({dossier + "/absent.csv"}).statut, 1);

    const QString noms = testenv::WriteFile(dossier + "/noms.csv", "freq,E,S\n100,1,1\n1000,1,0.5\n"
                                                                   "10000,1,0.1\n");
    r = Bode({noms});
    EXPECT_EQ(r.statut, 1);
    EXPECT_TRUE(r.erreurs.contains("noms.csv : quelle colonne est Ve ? Nommez-la avec --ve "
                                   "(colonnes : E, S)"))
        << r.erreurs.toStdString();
    r = Bode({noms, "--ve", "E", "--vs", "T"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_TRUE(r.erreurs.contains("noms.csv n'a pas de colonne « T » (colonnes : E, S)"));
    r = Bode({noms, "--ve", "E", "--vs", "S"});
    EXPECT_EQ(r.statut, 0) << r.erreurs.toStdString();
    EXPECT_TRUE(Resultats(r).count("fc"));
}

// The table the "Multimètre" saves, read back; and its figure, with the
// caption's texts in the user's separator while the results take a point.
TEST(OutilBode, ReadsAMultimeterTableAndDrawsItsFigure)
{
    Tgraphe g;
    g.voie[2].Active = true;
    g.voie[2].Unite = "V";
    g.voie[3].Active = true;
    const LecturesSynthese l = Lectures({gfPasseBas1, 1, 1591.5}, 100, 10000, 25);
    for (std::size_t i = 0; i < l.f.size(); ++i) {
        g.voie[0].valeurCourante = l.f[i];
        g.voie[1].valeurCourante = l.ve[i];
        g.voie[2].valeurCourante = l.vs[i];
        g.voie[3].valeurCourante = l.phase[i];
        ASSERT_TRUE(g.EnregistrePointCourant());
    }
    const QString dossier = testenv::FreshDir("bode");
    QString erreur;
    ASSERT_TRUE(g.SaveData(dossier + "/rc.rw3", DecimalSeparator(), &erreur))
        << erreur.toStdString();

    const TResultatOutil r =
        Bode({dossier + "/rc.rw3", "--model", "lowpass1", "--image", dossier + "/rc.svg"});
    ASSERT_EQ(r.statut, 0) << r.erreurs.toStdString();
    std::map<std::string, double> v = Resultats(r);
    // Five digits as the file holds them: the fit within their rounding.
    EXPECT_NEAR(v["fit_fc"], 1591.5, 0.5);
    EXPECT_NEAR(v["phase_fc"], -45, 0.2);

    QString textes;
    QXmlStreamReader xml(testenv::ReadFile(dossier + "/rc.svg"));
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            textes += xml.readElementText();
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    const QString separateur = LocaleFrancaise().startsWith("fr") ? "," : ".";
    EXPECT_TRUE(textes.contains("rc.rw3 du ")) << textes.toStdString();
    EXPECT_TRUE(textes.contains("fc = 1" + separateur + "59")) << textes.toStdString();
    EXPECT_TRUE(textes.contains("Ajustement : fc = (1" + separateur + "59"));
}
