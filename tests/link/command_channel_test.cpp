#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

#include "link/commands.h"
#include "link/ticks.h"
#include "platform/apd_exception.h"
#include "platform/message_loop.h"
#include "support/sim_link.h"

using sim::Model;

TEST(CanalCommande, ReadsTheIdentityOfEveryModelWithItsLineEnd)
{
    for (Model m : {Model::OX2, Model::OX4, Model::OX6, Model::MTX2, Model::MTX4}) {
        SimLink l(m);
        l.Ouvre();
        EXPECT_EQ(l.canal.GetString(cmd::IDN), QByteArray::fromStdString(l.instrument.Identity()))
            << sim::ModelName(m);
        // A second query works too: whatever line end was left is drained first.
        EXPECT_FALSE(l.canal.GetString(cmd::IDN).isEmpty());
    }
}

TEST(CanalCommande, OxLineEndsAtTheFirstEndByteAndTheRestIsDrained)
{
    SimLink l(Model::OX2);
    sim::Faults f;
    f.lineEnd = "\r\n";
    l.instrument.SetFaults(f);
    l.Ouvre();
    const QByteArray id = QByteArray::fromStdString(l.instrument.Identity());
    EXPECT_EQ(l.canal.GetString(cmd::IDN), id);
    EXPECT_EQ(l.canal.GetString(cmd::IDN), id);
}

TEST(CanalCommande, ControlBytesAreDroppedAndHighBytesKept)
{
    SimLink l(Model::MTX2);
    sim::Faults f;
    f.controlBytes = true;
    l.instrument.SetFaults(f);
    l.Ouvre();
    const QByteArray r = l.canal.GetString(cmd::IDN);
    for (char c : r) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << r.toHex().constData();
    EXPECT_TRUE(r.contains("MTX3352")) << r.constData();
}

TEST(CanalCommande, GarbageOfAnEarlierExchangeIsDrained)
{
    SimLink l(Model::MTX2);
    sim::Faults f;
    f.garbage = true;
    l.instrument.SetFaults(f);
    l.Ouvre();
    EXPECT_EQ(l.canal.GetString(cmd::IDN), QByteArray::fromStdString(l.instrument.Identity()));
}

// After a reply that ended cleanly the drain may be short, but anything
// that came since, even long before the next query, sends it the whole
// way: junk that follows every reply on an OX (one-byte line ends, so each
// drain waits its silence), and on an MTX a burst that came after a clean
// reply while the line was idle.
TEST(CanalCommande, NothingThatCameAfterACleanReplyIsReadAsTheNext)
{
    sim::Faults f;
    f.garbage = true;
    SimLink ox(Model::OX2);
    ox.instrument.SetFaults(f);
    ox.Ouvre();
    const QByteArray idOx = QByteArray::fromStdString(ox.instrument.Identity());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ox.canal.GetString(cmd::IDN), idOx);

    SimLink mtx(Model::MTX2);
    mtx.Ouvre();
    const QByteArray idMtx = QByteArray::fromStdString(mtx.instrument.Identity());
    EXPECT_EQ(mtx.canal.GetString(cmd::IDN), idMtx);
    mtx.instrument.SetFaults(f); // a burst of junk at once, then junk after each reply
    const QDeadlineTimer calme(200);
    while (!calme.hasExpired()) WaitMessage(calme);
    mtx.instrument.SetFaults({});
    EXPECT_EQ(mtx.canal.GetString(cmd::IDN), idMtx);
}

// The waits that run into their time-out are grouped here.
TEST(CanalCommande, TimeOutsGiveEmptyRepliesWithinTheirTicks)
{
    { // A line closed by a lone CR never ends on an MTX.
        SimLink l(Model::MTX2);
        sim::Faults f;
        f.lineEnd = "\r";
        l.instrument.SetFaults(f);
        l.Ouvre();
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(l.canal.GetString(cmd::IDN), QByteArray());
        EXPECT_GE(t.elapsed(), 18 * 55 + 50);
        EXPECT_LT(t.elapsed(), 19 * 55 + 50 + 400);
    }
    { // A silent instrument: empty text, NaN, false.
        SimLink l(Model::OX2);
        sim::Faults f;
        f.silent = true;
        l.instrument.SetFaults(f);
        l.Ouvre();
        EXPECT_TRUE(std::isnan(l.canal.GetFloat(cmd::OffsetVoie(1), "V")));
        EXPECT_FALSE(l.canal.GetBool(cmd::INIT_CONT));
    }
    { // A reply whose line end comes after the time-out is dropped whole;
        // once its late end is in, the next query's drain throws it away.
        SimLink l(Model::MTX2);
        sim::Faults f;
        f.lateLineEndMs = 1300;
        l.instrument.SetFaults(f);
        l.Ouvre();
        EXPECT_EQ(l.canal.GetString(cmd::IDN), QByteArray());
        l.instrument.SetFaults({});
        QThread::msleep(400);
        EXPECT_EQ(l.canal.GetString(cmd::IDN), QByteArray::fromStdString(l.instrument.Identity()));
    }
}

TEST(CanalCommande, OperationCompleteEndsOnOneOrOnStop)
{
    SimLink l(Model::MTX2);
    l.Ouvre();
    EXPECT_TRUE(l.canal.AttendFinOperation());
    EXPECT_EQ(l.vue.stopsMontres, 1);
    EXPECT_EQ(l.vue.stopsCaches, 1);

    sim::Faults f;
    f.silent = true;
    l.instrument.SetFaults(f);
    QTimer::singleShot(300, [&] { l.canal.Arrete(); });
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(l.canal.AttendFinOperation());
    EXPECT_LT(t.elapsed(), 1500);
}

TEST(CanalCommande, CommandsAreSentWithTheirCarriageReturn)
{
    SimLink l(Model::OX2);
    l.Ouvre();
    l.canal.EnvoieCommande(cmd::SYST_KLOCK_ON);
    l.canal.EnvoieCommande(cmd::FORM_DINT_ON);
    ASSERT_TRUE(l.instrument.WaitForCommands(2, 2000));
    const auto log = l.instrument.Commands();
    EXPECT_EQ(log[0], "SYST:KLOCK ON");
    EXPECT_EQ(log[1], "FORM:DINT ON");
}

TEST(CanalCommande, AVanishedPortRaisesTheComponentErrorExceptInTheConversions)
{
    SimLink l(Model::MTX2);
    l.Ouvre();
    l.instrument.HangUp();
    // The numbers and truth values read it as no reply.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::isnan(l.canal.GetFloat(cmd::OffsetVoie(1), "V")));
        EXPECT_FALSE(l.canal.GetBool(cmd::IDN));
    }
    EXPECT_FALSE(l.port.Open());
    EXPECT_THROW(l.canal.GetString(cmd::IDN), EAPDException);
    EXPECT_THROW(l.canal.EnvoieCommande(cmd::IDN), EAPDException);
}

// An instrument that never falls silent: the drain before the query serves
// the window and gives up after the reply time-out; the query is not sent
// into the noise and reads as unanswered.
TEST(CanalCommande, ADrainOnABabblingLineServesTheWindowAndEnds)
{
    SimLink l(Model::MTX2);
    l.Ouvre();
    l.Defaut(&sim::Faults::babble);
    int servis = 0;
    QTimer minuterie;
    QObject::connect(&minuterie, &QTimer::timeout, [&] { ++servis; });
    minuterie.start(20);
    QElapsedTimer duree;
    duree.start();
    EXPECT_EQ(l.canal.GetString(cmd::IDN), "");
    EXPECT_LT(duree.elapsed(), 1500);
    EXPECT_GE(duree.elapsed(), 18 * kMsParTick);
    EXPECT_GT(servis, 20) << "events are served while the line is drained";
    EXPECT_TRUE(l.instrument.Commands().empty());

    // Once it falls silent the next query goes.
    l.instrument.SetFaults({});
    EXPECT_EQ(l.canal.GetString(cmd::IDN), QByteArray::fromStdString(l.instrument.Identity()));
}
