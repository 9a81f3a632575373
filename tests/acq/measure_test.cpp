#include <QLabel>
#include <gtest/gtest.h>

#include "bode/window_fixture.h"
#include "tool_process.h"

namespace
{

std::vector<std::string> Mesures(const sim::Simulator& instrument)
{
    std::vector<std::string> mesures;
    for (const std::string& c : instrument.Commands())
        if (c.rfind("MEAS:", 0) == 0) mesures.push_back(c);
    return mesures;
}

} // namespace

// On the simulated RC filter, the tool asks what the "Multimètre" asks with
// the shipped set-up, and prints the values the window shows.
TEST(OutilMesure, PrintsWhatTheMultimetreShows)
{
    const QString config = ConfigProgramme();
    testenv::WriteFile(config, testenv::ReadFile(KOVALT_SOURCE "/app/kovalt.KV"));
    for (const sim::Model modele : {sim::Model::MTX4, sim::Model::OX2}) {
        SCOPED_TRACE(std::string(sim::ModelName(modele)));
        FenetreBode f(modele);
        f->EnregistreBtnClick();
        ASSERT_EQ(f->graphe.NbrePoints, 1) << f.messages.join(" | ").toStdString();
        const std::vector<std::string> fenetre = Mesures(f.lien.instrument);
        f.lien.port.SetOpen(false);
        f.lien.instrument.ClearCommands();

        const TResultatOutil r =
            Execute({"--port", QString::fromStdString(f.lien.instrument.TtyPath()), "--baud",
                     "57600", "measure", "FREQ:1", "AC:1", "AC:2", "PHAS:2,1"},
                    LocaleFrancaise());
        ASSERT_EQ(r.statut, 0) << r.erreurs.toStdString();
        EXPECT_EQ(Mesures(f.lien.instrument), fenetre);
        ASSERT_TRUE(r.sortie.endsWith('\n'));
        const QStringList valeurs = QString::fromUtf8(r.sortie.chopped(1)).split(u'\t');
        ASSERT_EQ(valeurs.size(), 4) << r.sortie.constData();
        for (int i = 0; i < 4; ++i) {
            const Tvoie& v = f->graphe.voie[std::size_t(i)];
            bool ok = false;
            const double valeur = valeurs[i].toDouble(&ok); // a point, whatever the locale
            EXPECT_TRUE(ok) << valeurs[i].toStdString();
            EXPECT_EQ(v.Nom + u'=' + v.StrValeur(valeur), f->Labels[std::size_t(i)]->text());
        }
    }
    QFile::remove(config);
}

// A reading without a value is printed as such and said, and the status says
// the instrument failed.
TEST(OutilMesure, AMissingValueIsNamedWithItsLikelyCause)
{
    sim::Simulator instrument(sim::Model::MTX2, 57600);
    instrument.Start();
    sim::InstrumentState s = instrument.GetState();
    s.secondsPerDivision = 1e-7; // much less than a period on the screen
    instrument.SetState(s);
    const TResultatOutil r = Execute({"--port", QString::fromStdString(instrument.TtyPath()),
                                      "--baud", "57600", "measure", "FREQ:1", "AC:2"});
    EXPECT_EQ(r.statut, 1);
    const QStringList valeurs = QString::fromUtf8(r.sortie).trimmed().split(u'\t');
    ASSERT_EQ(valeurs.size(), 2) << r.sortie.constData();
    EXPECT_EQ(valeurs[0], "NAN");
    EXPECT_TRUE(r.erreurs.contains("kovalt-acq : FREQ:1 sans valeur : Moins de deux périodes ?"))
        << r.erreurs.toStdString();
}
