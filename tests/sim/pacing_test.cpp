#include <gtest/gtest.h>

#include "sim/simulator.h"
#include "tty_client.h"

using sim::Model;

TEST(SimPacing, RepliesGoOutSmoothlyAtTheLineRate)
{
    sim::Simulator s(Model::MTX2, 9600);
    s.Start();
    TtyClient tty(s.TtyPath());
    std::string queries;
    for (int i = 0; i < 10; ++i) queries += Cmd("*IDN?");
    const std::string reply = s.Identity() + "\r\n";
    tty.Send(queries);
    const std::string got = tty.Read(10 * reply.size(), 3000);
    ASSERT_EQ(got.size(), 10 * reply.size());

    // 960 bytes per second at 9600 bit/s.
    const double lineMs = static_cast<double>(got.size()) / 960.0 * 1000.0;
    const auto& at = tty.ArrivalMs();
    EXPECT_GT(at.back(), 0.9 * lineMs);
    EXPECT_LT(at.back(), 1.5 * lineMs);
    // Small chunks: the first bytes come early and half the bytes by half the time.
    EXPECT_LT(at.front(), 0.25 * lineMs);
    EXPECT_NEAR(at[got.size() / 2], lineMs / 2, 0.15 * lineMs);

    s.SetBaud(115200);
    tty.Send(queries);
    EXPECT_EQ(tty.Read(got.size(), 3000).size(), got.size());
    EXPECT_LT(tty.ArrivalMs().back(), 0.3 * lineMs);
}

TEST(SimPacing, XoffHoldsTheOutputUntilXon)
{
    sim::Simulator s(Model::OX2, 1200);
    s.Start();
    TtyClient tty(s.TtyPath());
    const std::string reply = s.Identity() + "\r";

    // Flow-control bytes are never part of a command, even inside one.
    tty.Send("*ID\x13N?\r");
    EXPECT_EQ(tty.ReadFor(250), "");
    tty.Send("\x11");
    EXPECT_EQ(tty.Read(reply.size(), 1000), reply);
    EXPECT_EQ(s.Commands(), std::vector<std::string>{"*IDN?"});

    // Held in the middle of a reply: the rest comes after XON, nothing lost.
    tty.Send(Cmd("*IDN?"));
    std::string got = tty.Read(5, 1000);
    tty.Send("\x13");
    got += tty.ReadFor(50); // what was on its way
    const std::size_t beforeHold = got.size();
    got += tty.ReadFor(250);
    EXPECT_EQ(got.size(), beforeHold);
    tty.Send("\x11");
    got += tty.Read(reply.size() - got.size(), 1000);
    EXPECT_EQ(got, reply);
}
