#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <grp.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

#include "link/command_channel.h"
#include "link/connection.h"
#include "link/ticks.h"
#include "support/ordinary_user.h"
#include "support/sim_link.h"
#include "support/test_env.h"

using sim::Model;

namespace
{

// What the main window would show is recorded in the link's view.
struct Connexion {
    explicit Connexion(Model m) : l(m) { l.etat.famille = &FamilleDe(fOX); }
    SimLink l;
    TConnexion& connexion = l.connexion;
    VueLiaisonEnregistree& fenetre = l.vue;
};

} // namespace

TEST(ConnecteOscillo, IdentifiesEverySimulatedModel)
{
    struct Cas {
        Model m;
        TNomFamille famille;
        bool quatreVoies;
        const char* titre;
    };
    const Cas cas[] = {
        {Model::OX2, fOX, false, "KOVALT,OX8050,SN012357,V2.1 vers Tracelia"},
        {Model::OX4, fOX, true, "KOVALT,OX8104-4,SN012357,V2.1 vers Tracelia"},
        {Model::OX6, fOX6, false, "KOVALT,OX6062,SN012357,V1.0 vers Tracelia"},
        {Model::MTX2, fMTX, false, "MTX3352 vers Tracelia"},
        {Model::MTX4, fMTX, true, "MTX3354 vers Tracelia"},
    };
    for (const Cas& c : cas) {
        Connexion k(c.m);
        k.connexion.ConnecteOscillo();
        EXPECT_FALSE(k.l.etat.OscilloNonBranche) << c.titre;
        EXPECT_EQ(k.l.etat.famille, &FamilleDe(c.famille)) << c.titre;
        EXPECT_EQ(k.l.etat.isMTX(), c.famille != fOX) << c.titre;
        EXPECT_EQ(k.l.etat.quatreVoies, c.quatreVoies) << c.titre;
        EXPECT_EQ(k.fenetre.titre, c.titre);
        EXPECT_FALSE(k.fenetre.visible);
        EXPECT_EQ(k.fenetre.boutons, 1);
        EXPECT_TRUE(k.l.port.Open());
        EXPECT_EQ(k.l.canal.DelaiReponse(), kTicksReponse);
    }
}

TEST(ConnecteOscillo, SendsClsThenIdnAndPausesHalfASecond)
{
    Connexion k(Model::MTX2);
    k.l.reglages.withCLS = true;
    QElapsedTimer t;
    t.start();
    k.connexion.ConnecteOscillo();
    EXPECT_GE(t.elapsed(), 500);
    const auto log = k.l.instrument.Commands();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "*CLS");
    EXPECT_EQ(log[1], "*IDN?");
}

// The line lost while "*IDN?" waits for its longer reply: the queries after
// it wait the ordinary reply time-out again.
TEST(ConnecteOscillo, ALineLostDuringTheIdentificationKeepsTheReplyTimeOut)
{
    Connexion k(Model::MTX2);
    sim::Faults f;
    f.silent = true;
    k.l.instrument.SetFaults(f);
    QTimer::singleShot(100, [&] { k.l.instrument.HangUp(); });
    k.connexion.ConnecteOscillo();
    EXPECT_EQ(k.fenetre.statut, "Problème voie série sur COM1");
    EXPECT_TRUE(k.l.etat.OscilloNonBranche);
    EXPECT_FALSE(k.l.port.Open());
    EXPECT_EQ(k.l.canal.DelaiReponse(), kTicksReponse);
}

TEST(ConnecteOscillo, ReportsEachFailureAndLeavesThePortClosed)
{
    { // A silent instrument, after the 54-tick identification wait.
        Connexion k(Model::MTX2);
        sim::Faults f;
        f.silent = true;
        k.l.instrument.SetFaults(f);
        QElapsedTimer t;
        t.start();
        k.connexion.ConnecteOscillo();
        EXPECT_GE(t.elapsed(), kTicksIdentification * kMsParTick);
        EXPECT_EQ(k.fenetre.statut, "Oscilloscope non détecté sur COM1");
        EXPECT_TRUE(k.fenetre.visible);
        EXPECT_EQ(k.fenetre.boutons, 1);
        EXPECT_TRUE(k.l.etat.OscilloNonBranche);
        EXPECT_FALSE(k.l.port.Open());
    }
    { // No serial port at all: the toolbar is left as it is.
        Connexion k(Model::MTX2);
        k.l.port.SetPorts(TComPortTable(std::map<int, QString>{}));
        k.connexion.ConnecteOscillo();
        EXPECT_EQ(k.fenetre.statut, "Aucune voie série active");
        EXPECT_EQ(k.fenetre.boutons, 0);
        EXPECT_FALSE(k.l.port.Open());
    }
    { // A device that opens but is no serial line.
        Connexion k(Model::MTX2);
        const QString fichier = testenv::WriteFile(testenv::FreshDir("port") + "/faux", "x");
        k.l.port.SetPorts(TComPortTable({{3, fichier}}));
        k.l.port.SetComNumber(3);
        k.connexion.ConnecteOscillo();
        EXPECT_EQ(k.fenetre.statut, "Problème voie série sur COM3");
        EXPECT_EQ(k.fenetre.boutons, 0);
        EXPECT_TRUE(k.l.etat.OscilloNonBranche);
        EXPECT_FALSE(k.l.port.Open());
    }
}

// A port that is there but will not open keeps the red "Problème voie série"
// and says what the user can do about it: the device's real owner, group
// and rights, the dialout group only where joining it would help, the
// program that holds it.
TEST(ConnecteOscillo, TellsARefusedUserAndAPortInUseWhatToDo)
{
    const group* dialout = ::getgrnam("dialout");
    ASSERT_NE(dialout, nullptr);
    const gid_t gDialout = dialout->gr_gid;
    struct Cas {
        const char* cas;
        gid_t groupe;
        mode_t mode; // 0: the port is held by another program
        QStringList remede, absent;
    };
    const Cas cas[] = {
        {"outside dialout",
         gDialout,
         0660,
         {"Accès refusé à COM5 (/dev/pts/",
          "), propriétaire root, groupe dialout, droits crw-rw----",
          " : votre compte doit faire partie du groupe dialout", "sudo adduser $USER dialout",
          "fermez la session et reconnectez-vous"},
         {}},
        {"root's alone",
         0,
         0600,
         {"propriétaire root, groupe root, droits crw-------",
          " : demandez à l'administrateur de la machine de vous donner accès à ce périphérique."},
         {"dialout"}},
        {"dialout's without rights for its group",
         gDialout,
         0604,
         {"groupe dialout, droits crw----r--", "demandez à l'administrateur"},
         {"adduser"}},
        {"held by another program",
         0,
         0,
         {"COM5 (/dev/pts/",
          "occupé par un autre programme (link_tests, processus " + QString::number(::getpid())},
         {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cas);
        Connexion k(Model::MTX2);
        const QByteArray tty = QByteArray::fromStdString(k.l.instrument.TtyPath());
        k.l.port.SetPorts(TComPortTable({{5, QString::fromLatin1(tty)}}));
        k.l.port.SetComNumber(5);
        TApdComPort autre;
        autre.SetPorts(k.l.port.Ports());
        autre.SetComNumber(5);
        std::optional<TUtilisateurOrdinaire> utilisateur;
        if (c.mode) {
            ASSERT_EQ(::chown(tty.constData(), 0, c.groupe), 0);
            ::chmod(tty.constData(), c.mode);
            ASSERT_TRUE(utilisateur.emplace().Ordinaire());
        } else {
            autre.SetOpen(true);
        }
        k.connexion.ConnecteOscillo();
        utilisateur.reset();

        EXPECT_EQ(k.fenetre.statut, "Problème voie série sur COM5");
        EXPECT_EQ(k.l.port.ComNumber(), 5); // no other port was looked for
        const QString remede = k.connexion.DernierRemede();
        for (const QString& morceau : c.remede)
            EXPECT_TRUE(remede.contains(morceau)) << remede.toStdString();
        for (const QString& morceau : c.absent)
            EXPECT_FALSE(remede.contains(morceau)) << remede.toStdString();
        EXPECT_FALSE(k.l.port.Open());
        EXPECT_TRUE(k.l.instrument.Commands().empty());

        // Once the way is clear, the next attempt connects and has no remedy left.
        ::chmod(tty.constData(), 0600);
        autre.SetOpen(false);
        k.connexion.ConnecteOscillo();
        EXPECT_FALSE(k.l.etat.OscilloNonBranche);
        EXPECT_TRUE(k.connexion.DernierRemede().isEmpty());
    }
}

// The lowest present port stands in for a missing one, and replaces it
// only when the instrument answers there.
TEST(ConnecteOscillo, ReplacesAMissingPortByTheLowestPresentOneWhereTheInstrumentIs)
{
    {
        Connexion k(Model::OX2);
        k.l.port.SetPorts(TComPortTable({{7, QString::fromStdString(k.l.instrument.TtyPath())}}));
        k.l.port.SetComNumber(2);
        k.connexion.ConnecteOscillo();
        EXPECT_EQ(k.l.port.ComNumber(), 7);
        EXPECT_FALSE(k.l.etat.OscilloNonBranche);
    }
    { // COM1 is no line: the configured COM7, unplugged for now, stays the port.
        Connexion k(Model::OX2);
        const QString fichier = testenv::WriteFile(testenv::FreshDir("port") + "/ttyS0", "");
        k.l.port.SetPorts(TComPortTable({{1, fichier}, {7, "/dev/kovalt-debranche"}}));
        k.l.port.SetComNumber(7);
        k.connexion.ConnecteOscillo();
        EXPECT_EQ(k.fenetre.statut, "Problème voie série sur COM1");
        EXPECT_TRUE(k.l.etat.OscilloNonBranche);
        EXPECT_EQ(k.l.port.ComNumber(), 7);
    }
}

TEST(ConnecteOscillo, StartsTheTraceAndDumpsItWhenTheOptionGoesOff)
{
    Connexion k(Model::OX2);
    const QString dir = testenv::FreshDir("trace");
    QDir::setCurrent(dir);
    k.connexion.DemandeTrace(true);
    k.connexion.ConnecteOscillo();
    EXPECT_EQ(k.l.port.Tracing(), tlOn);
    EXPECT_EQ(k.l.port.Logging(), tlOn);
    k.l.port.SetOpen(false);
    k.connexion.DemandeTrace(false);
    k.connexion.ConnecteOscillo();
    EXPECT_NE(k.l.port.Tracing(), tlOn);
    EXPECT_TRUE(QFile::exists(dir + "/kovalt.TRC"));
    EXPECT_TRUE(QFile::exists(dir + "/kovalt.LOG"));
    QDir::setCurrent(testenv::Home());
}
