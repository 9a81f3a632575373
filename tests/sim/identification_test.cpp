/*
 * Starts a simulator, opens its tty as a client would, and compares what comes back with the
 * identity and the command log read directly from the simulator object. The simulator has to be
 * started before its tty path is opened. The identity test checks both the conclusion a program
 * would draw from the text and the exact reply bytes, and the log test relies on waiting for a
 * command count, since silent commands give nothing to read.
 */
#include <gtest/gtest.h>

#include "sim/simulator.h"
#include "tty_client.h"

using sim::Model;

namespace
{

// What the program concludes from an identity: "OX" first, then "MTX".
struct Recognised {
    bool known, mtx, ox6, fourChannels;
    bool operator==(const Recognised&) const = default;
};

Recognised Recognise(std::string_view id)
{
    const auto has = [id](std::string_view s) { return id.find(s) != std::string_view::npos; };
    // An OX6 sets both flags: it belongs to the OX names but speaks the MTX dialect, hence its
    // "\r\n" ending in the table below.
    if (has("OX")) return {true, has("OX6"), has("OX6"), has("4-")};
    if (has("MTX")) return {true, true, false, has("4")};
    return {false, false, false, false};
}

} // namespace

TEST(SimIdentification, EveryModelIsRecognisedAndAnswersWithItsFamilyLineEnd)
{
    struct Case {
        Model model;
        Recognised recognised;
        std::string_view lineEnd;
    };
    const Case cases[] = {
        {Model::OX2, {true, false, false, false}, "\r"},
        {Model::OX4, {true, false, false, true}, "\r"},
        {Model::OX6, {true, true, true, false}, "\r\n"},
        {Model::MTX2, {true, true, false, false}, "\r\n"},
        {Model::MTX4, {true, true, false, true}, "\r\n"},
    };
    for (const Case& c : cases) {
        sim::Simulator s(c.model, 57600);
        s.Start();
        TtyClient tty(s.TtyPath());
        EXPECT_EQ(Recognise(s.Identity()), c.recognised) << sim::ModelName(c.model);

        tty.Send(Cmd("*IDN?"));
        const std::string expected = s.Identity() + std::string(c.lineEnd);
        EXPECT_EQ(tty.Read(expected.size(), 1000), expected) << sim::ModelName(c.model);
        // Silence after the exact byte count shows that nothing trails the line end, such as a
        // "\n" after an OX "\r".
        EXPECT_EQ(tty.ReadFor(30), "") << sim::ModelName(c.model);
    }
}

TEST(SimIdentification, ModelNamesAreReadInAnyCase)
{
    EXPECT_EQ(sim::ModelFromName("MTX4"), Model::MTX4);
    EXPECT_EQ(sim::ModelFromName("Ox2"), Model::OX2);
    EXPECT_EQ(sim::ModelFromName("ox6"), Model::OX6);
    EXPECT_EQ(sim::ModelFromName("ox5"), std::nullopt);
    EXPECT_EQ(sim::ModelFromName(""), std::nullopt);
    for (Model m : {Model::OX2, Model::OX4, Model::OX6, Model::MTX2, Model::MTX4}) {
        EXPECT_EQ(sim::ModelFromName(sim::ModelName(m)), m);
    }
}

TEST(SimCommandLog, LogsEveryCommandWhateverItsLineEndAndAnswersOnlyQueries)
{
    sim::Simulator s(Model::OX2, 57600);
    s.Start();
    TtyClient tty(s.TtyPath());
    // Terminators that follow one another make empty lines, which must not be logged: three
    // commands remain, and the unknown one is logged although it gets no answer.
    tty.Send("*CLS\r\r\nNOT:A:COMMAND?\n\n*OPC?\r\n");
    ASSERT_TRUE(s.WaitForCommands(3, 1000));
    EXPECT_EQ(tty.ReadFor(100), "1\r");
    EXPECT_EQ(s.Commands(), (std::vector<std::string>{"*CLS", "NOT:A:COMMAND?", "*OPC?"}));

    s.ClearCommands();
    EXPECT_TRUE(s.Commands().empty());
    // Clearing also restarts the count, so this wait has to time out.
    EXPECT_FALSE(s.WaitForCommands(1, 50));
    tty.Send(Cmd("*idn?")); // keywords in either case
    ASSERT_TRUE(s.WaitForCommands(1, 1000));
    EXPECT_EQ(s.Commands(), std::vector<std::string>{"*idn?"});
    EXPECT_EQ(tty.ReadUntil("\r", 1000), s.Identity() + "\r");
}
