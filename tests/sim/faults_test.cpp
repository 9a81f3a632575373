/*
 * Checks the faults that alter an instrument's text replies or its line: another line end, added
 * control bytes or garbage, silence, delays and a hang-up. Each test sets up a simulated line, and
 * those with configured faults pass a whole Faults value to SetFaults before sending. What arrives
 * is compared with the simulator's own identity, its command log or the arrival times.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "tty_client.h"

using sim::Model;

namespace
{

std::string WithoutControlBytes(std::string s)
{
    // The unsigned cast matters where char is signed: bytes from 0x80 up would be negative there
    // and get erased as control bytes.
    std::erase_if(
        s, [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n'; });
    return s;
}

} // namespace

TEST(SimFaults, LineEndOverrideReplacesTheFamilyLineEnd)
{
    struct Case {
        Model model;
        std::string lineEnd;
    };
    // Each model is given the line end that the other family uses.
    for (const Case& c : {Case{Model::MTX2, "\r"}, Case{Model::OX2, "\r\n"}}) {
        SimLine l(c.model);
        sim::Faults f;
        f.lineEnd = c.lineEnd;
        l.sim.SetFaults(f);
        l.tty.Send(Cmd("*IDN?"));
        const std::string expected = l.sim.Identity() + c.lineEnd;
        EXPECT_EQ(l.tty.Read(expected.size(), 1000), expected);
        // Read stops at the expected length, so this second read is what would reveal the family's
        // line end sent as well.
        EXPECT_EQ(l.tty.ReadFor(30), "");
    }
}

TEST(SimFaults, ControlBytesAreSlippedIntoReplyTexts)
{
    SimLine l(Model::MTX4);
    sim::Faults f;
    f.controlBytes = true;
    l.sim.SetFaults(f);
    l.tty.Send(Cmd("*IDN?"));
    const std::string got = l.tty.ReadUntil("\r\n", 1000);
    for (char c : {'\x01', '\x07', '\x1B'}) EXPECT_NE(got.find(c), std::string::npos);
    EXPECT_EQ(WithoutControlBytes(got), l.sim.Identity() + "\r\n");
}

TEST(SimFaults, GarbageFollowsEachReplyAndComesOnceWhenSwitchedOn)
{
    SimLine l(Model::OX2);
    sim::Faults f;
    f.garbage = true;
    l.sim.SetFaults(f);
    // The burst arrives without any command. It is drained here so that it does not precede the
    // next reply, and kept because the same bytes must follow that reply.
    const std::string burst = l.tty.ReadFor(100);
    EXPECT_GE(burst.size(), 8u);
    // Nothing the program could take for an answer, a block or flow control.
    for (char c : {'1', '#', '\x11', '\x13'}) EXPECT_EQ(burst.find(c), std::string::npos);

    l.tty.Send(Cmd("*IDN?"));
    const std::string reply = l.sim.Identity() + "\r";
    EXPECT_EQ(l.tty.Read(reply.size() + burst.size(), 1000), reply + burst);
}

// The faults that make the test wait are grouped here.
TEST(SimFaults, SilenceSlowRepliesAndLateLineEndsAreTimedAsAsked)
{
    SimLine l(Model::MTX2);
    sim::Faults f;
    f.silent = true;
    l.sim.SetFaults(f);
    l.tty.Send(Cmd("*IDN?"));
    EXPECT_EQ(l.tty.ReadFor(300), "");
    // The command is still received and logged; only its answer is withheld.
    EXPECT_EQ(l.sim.Commands(), std::vector<std::string>{"*IDN?"});

    // Cleared before each new setting, so that every delay is timed alone.
    f = {};
    f.lateLineEndMs = 300;
    l.sim.SetFaults(f);
    l.tty.Send(Cmd("*IDN?"));
    const std::string reply = l.sim.Identity() + "\r\n";
    EXPECT_EQ(l.tty.Read(reply.size(), 1000), reply);
    const auto& at = l.tty.ArrivalMs();
    // The reply ends in two line-end bytes, so size - 3 is the last byte of the text and size - 2
    // the "\r". The text must be prompt and only the line end late.
    EXPECT_LT(at[reply.size() - 3], 150);
    EXPECT_GE(at[reply.size() - 2], 290);

    f = {};
    f.replyDelayMs = 300;
    l.sim.SetFaults(f);
    l.tty.Send(Cmd("*IDN?"));
    EXPECT_EQ(l.tty.Read(reply.size(), 1000), reply);
    // With this fault the very first byte is late, not just the line end.
    EXPECT_GE(l.tty.ArrivalMs().front(), 290);

    l.sim.SetFaults({});
    l.tty.Send(Cmd("*IDN?"));
    EXPECT_EQ(l.tty.Read(reply.size(), 1000), reply);
}

TEST(SimFaults, HangUpIsSeenByTheProgramsSide)
{
    SimLine l(Model::OX4);
    l.tty.Send(Cmd("*CLS"));
    // *CLS brings no reply to wait for, so the log is polled instead; hanging up sooner could lose
    // the command.
    ASSERT_TRUE(l.sim.WaitForCommands(1, 1000));
    l.sim.HangUp();
    EXPECT_TRUE(l.tty.SeesHangUp(1000));
    EXPECT_EQ(l.sim.Commands(), std::vector<std::string>{"*CLS"});
}
