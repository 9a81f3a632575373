#include <gtest/gtest.h>

#include "bode/config_file.h"
#include "bode/graph.h"
#include "bode/model_setup.h"
#include "platform/ini_file.h"
#include "support/separator_guard.h"
#include "support/test_env.h"

namespace
{

// Every field away from its default, the components given.
TReglageBode RLC()
{
    TReglageBode r;
    r.genre = gfPasseBande2;
    r.composants = true;
    r.f0 = 1591.5;
    r.Q = 3.3;
    r.K = 0.95;
    r.R = 47;
    r.L = 0.022;
    r.C = 2.2e-7;
    return r;
}

// The channels as a program reads them that knows nothing of the diagram.
QList<QStringList> Voies(const TIniFile& ini)
{
    Tgraphe g;
    LitVoiesConfig(ini, g);
    QList<QStringList> voies;
    for (const Tvoie& v : g.voie)
        voies << QStringList{v.Nom,
                             v.Unite,
                             QString::number(v.Active),
                             QString::number(v.mini),
                             QString::number(v.maxi),
                             QString::number(v.NumVoie)};
    return voies;
}

} // namespace

// The model goes with the set-up and comes back whole, also to a computer
// whose separator is the other one.
TEST(ReglageBode, RoundTripThroughTheSetUpFile)
{
    const QString chemin = testenv::FreshDir("kv") + "/bode.KV";
    {
        const SeparateurImpose virgule(u',');
        TIniFile ini(chemin, TIniEncoding::Cp1252);
        const TReglageBode r = RLC();
        EcritConfigFichier(ini, Tgraphe(), false, &r);
    }
    EXPECT_TRUE(testenv::ReadFile(chemin).contains(
        "[Bode]\r\nModele=bandpass2\r\nComposants=1\r\nf0=1591,5\r\nQ=3,3\r\nK=0,95\r\nR=47\r\n"
        "L=0,022\r\nC=2,2E-7\r\n"));
    for (const QChar separateur : {QChar(u','), QChar(u'.')}) {
        const SeparateurImpose s(separateur);
        EXPECT_EQ(LitReglageBode(TIniFile(chemin, TIniEncoding::Cp1252)), RLC());
    }
    EXPECT_EQ(ReglageDuFichier(chemin), RLC());
    EXPECT_EQ(ReglageDuFichier(chemin + ".absent"), TReglageBode());
}

// A program that reads only the channels and the continuous update (every
// earlier version) reads the same set-up with the section or without, and
// when it rewrites the file the section stays as it was.
TEST(ReglageBode, AProgramThatKnowsOnlyTheChannelsIgnoresAndKeepsIt)
{
    const QString dossier = testenv::FreshDir("kv");
    const QByteArray livre = testenv::ReadFile(KOVALT_SOURCE "/app/kovalt.KV");
    const QByteArray section = "[Bode]\r\nModele=lowpass1\r\nComposants=1\r\nR=1000\r\nC=1E-7\r\n";
    const QString sans = testenv::WriteFile(dossier + "/sans.KV", livre);
    const QString apres = testenv::WriteFile(dossier + "/apres.KV", livre + section);
    const QString avant = testenv::WriteFile(dossier + "/avant.KV", section + livre);
    const TIniFile reference(sans, TIniEncoding::Cp1252);
    for (const QString& chemin : {apres, avant}) {
        const TIniFile ini(chemin, TIniEncoding::Cp1252);
        EXPECT_EQ(Voies(ini), Voies(reference)) << chemin.toStdString();
        EXPECT_EQ(LitMesureConfig(ini), LitMesureConfig(reference)) << chemin.toStdString();
    }

    TIniFile ini(apres, TIniEncoding::Cp1252);
    Tgraphe g;
    LitVoiesConfig(ini, g);
    g.voie[4].Active = true;
    EcritConfigFichier(ini, g, false);
    EXPECT_TRUE(testenv::ReadFile(apres).endsWith(section));
    EXPECT_EQ(LitReglageBode(TIniFile(apres, TIniEncoding::Cp1252)).genre, gfPasseBas1);
}

TEST(ReglageBode, UnreadableValuesTakeTheirDefaultsOneByOne)
{
    const QString chemin = testenv::WriteFile(
        testenv::FreshDir("kv") + "/mauvais.KV",
        "[Bode]\r\nModele=passe-tout\r\nComposants=oui\r\nf0=0\r\nQ=-2\r\nK=1,2,3\r\n"
        "R=abc\r\nL=1e400\r\nC=\r\n");
    EXPECT_EQ(LitReglageBode(TIniFile(chemin, TIniEncoding::Cp1252)), TReglageBode());
}

// The theory model from the frequencies or from the components.
TEST(ReglageBode, TheModelFollowsTheWayItIsGiven)
{
    TReglageBode r;
    EXPECT_FALSE(ModeleTheorique(r));
    r.genre = gfPasseBas1;
    r.f0 = 2000;
    r.K = 2;
    EXPECT_EQ(ModeleTheorique(r)->f0, 2000);
    r.composants = true; // 1 kΩ and 100 nF
    EXPECT_NEAR(ModeleTheorique(r)->f0, 1591.549, 1e-3);
    EXPECT_EQ(ModeleTheorique(r)->K, 2);
    r.genre = gfPasseBas2; // and 100 mH: Q = √(L/C)/R = 1
    EXPECT_NEAR(ModeleTheorique(r)->f0, 1591.549, 1e-3);
    EXPECT_NEAR(ModeleTheorique(r)->Q, 1, 1e-12);
}
