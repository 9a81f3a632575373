/*
 * Plays command sequences against the simulator and checks that the replies and its
 * InstrumentState agree, in both directions: commands change the state, and a state set directly
 * shows up in the replies. Converse runs a scripted exchange in order and ends with a short
 * silence, so surplus replies are caught. Commands without a reply are checked through GetState or
 * the command log. MsFor times a single query, for the test where *OPC? is held back by a running
 * acquisition.
 */
#include <chrono>
#include <gtest/gtest.h>

#include "tty_client.h"

using sim::Model;

namespace
{

struct Exchange {
    std::string command;
    std::string reply; // empty: none
};

// Sends each command in turn and checks its reply; a reply to a command that
// should have none would show up in the place of the next one.
void Converse(SimLine& l, const std::vector<Exchange>& flow)
{
    const std::string end(sim::LineEnd(l.model));
    for (const Exchange& e : flow) {
        l.tty.Send(Cmd(e.command));
        if (!e.reply.empty()) {
            EXPECT_EQ(l.tty.ReadUntil(end, 1000), e.reply + end) << e.command;
        }
    }
    EXPECT_EQ(l.tty.ReadFor(50), "");
}

// Waits for "\r", the OX line end. A reply that never comes shows as about 2000 ms rather than as
// an error, so it passes a lower bound but fails an upper one.
double MsFor(SimLine& l, const std::string& command)
{
    const auto start = std::chrono::steady_clock::now();
    l.tty.Send(Cmd(command));
    l.tty.ReadUntil("\r", 2000);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

TEST(SimState, OxAcquisitionFlowStopsAndRestoresTheRun)
{
    SimLine l(Model::OX2);
    Converse(l, {{"INP1:VERN?", "OFF"},
                 {"INP2:VERN?", "OFF"},
                 {"SYST:KLOCK ON", ""},
                 {"FORM:DATA INT", ""},
                 {"FORM:DINT ON", ""},
                 {"MODE?", "NUM"},
                 {"ACQ:MODE?", "REFR"},
                 {"INIT:CONT?", "ON"},
                 {"ACQ:MODE SING", ""},
                 {"INIT", ""},
                 {"*OPC?", "1"},
                 {"DISP:MODE?", "DUAL"}});
    EXPECT_TRUE(l.sim.GetState().keyboardLocked);
    // The silent commands were sent ahead of answered queries on the same line, so they have been
    // handled by the time the state is read.
    EXPECT_EQ(l.sim.GetState().acquisitionMode, "SING");

    // INIT:CONT ON alone brings the mode back from SING to REFR; no ACQ:MODE command is sent here.
    Converse(l, {{"INIT:CONT ON", ""}, {"SYST:KLOCK OFF", ""}, {"ACQ:MODE?", "REFR"}});
    EXPECT_FALSE(l.sim.GetState().keyboardLocked);
    EXPECT_TRUE(l.sim.GetState().continuousRun);
}

TEST(SimState, OxRepliesFollowTheSettingsAndModeCommands)
{
    SimLine l(Model::OX4);
    // Starting from the current state keeps the settings this test does not name; SetState takes a
    // whole InstrumentState.
    sim::InstrumentState s = l.sim.GetState();
    s.displayMode = "XY";
    s.acquisitionMode = "ROLL";
    s.continuousRun = false;
    s.analogue = true;
    // One entry per channel, starting with channel 1, so INP2 answers ON.
    s.uncalibrated = {false, true};
    l.sim.SetState(s);
    Converse(l, {{"DISP:MODE?", "XY"},
                 {"ACQ:MODE?", "ROLL"},
                 {"INIT:CONT?", "OFF"},
                 {"MODE?", "AN"},
                 {"INP1:VERN?", "OFF"},
                 {"INP2:VERN?", "ON"},
                 {"MODE NUM", ""},
                 {"MODE?", "NUM"},
                 {"MODE AN", ""},
                 {"MODE?", "AN"}});
}

TEST(SimState, MtxAcquisitionFlowStopsAndRestartsTheTrigger)
{
    SimLine l(Model::MTX4);
    Converse(l, {{"TRAC:LIM 0,2499,1", ""},
                 {"FORM INT", ""},
                 {"FORM:DINT ON", ""},
                 {"TRAC:CAT?", "INT1,INT2,INT3,INT4"},
                 {"TRIG:RUN:STAT?", "ON"},
                 {"TRIG:RUN:STAT OFF", ""},
                 {"INIT:NAME", ""},
                 {"*OPC?", "1"},
                 {"DISP:TRAC:FORM?", "YT"},
                 {"TRIG:RUN:STAT?", "OFF"}});
    EXPECT_EQ(l.sim.GetState().recordLength, 2499);
    // No query follows these commands, so the 50 ms silence at the end of Converse is what gives
    // the simulator time to handle them before the state is read.
    Converse(l, {{"INIT:CONT:NAME ON", ""}, {"TRIG:RUN:STAT ON", ""}, {"TRAC:LIM 0,49999,10", ""}});
    EXPECT_TRUE(l.sim.GetState().triggerRunning);
    // The limits are start, end and step: 49999 / 10 rounds down to 4999, as 2499 / 1 gave 2499
    // above.
    EXPECT_EQ(l.sim.GetState().recordLength, 4999);

    // Limits that make no record leave it as it was.
    Converse(l, {{"TRAC:LIM 9,1,1", ""}, {"TRAC:LIM 0,x,1", ""}, {"TRAC:LIM 0,10,0", ""}});
    // The three attempts were an end before the start, an end that is not a number, and a step of
    // zero.
    EXPECT_EQ(l.sim.GetState().recordLength, 4999);
}

// The OX6 has two channels and answers in the MTX dialect, so its default catalogue is INT1,INT2
// where the MTX4 lists four.
TEST(SimState, MtxCatalogueIsTheModelsChannelsUnlessSet)
{
    SimLine l(Model::OX6);
    EXPECT_EQ(l.sim.GetState().recordLength, 2499);
    Converse(l, {{"TRAC:CAT?", "INT1,INT2"}});
    sim::InstrumentState s = l.sim.GetState();
    s.traceCatalogue = "INT2";
    s.traceForm = "XY";
    s.triggerRunning = false;
    l.sim.SetState(s);
    Converse(l, {{"TRAC:CAT?", "INT2"}, {"DISP:TRAC:FORM?", "XY"}, {"TRIG:RUN:STAT?", "OFF"}});
}

TEST(SimState, CommandsOfTheOtherDialectOrChannelGetNoReply)
{
    struct Case {
        Model model;
        std::vector<std::string> commands;
    };
    // Besides the other dialect, the lists hold channels the model lacks, missing channel numbers
    // and cut-off keywords. "TRAC? INT12" must not be taken for INT1 with something after it.
    const Case cases[] = {
        {Model::OX2,
         {"TRAC:CAT?", "TRIG:RUN:STAT?", "DISP:TRAC:FORM?", "TRAC? INT1", "TRAC? S3",
          "VOLT3:RANG:OFFS?", "TRAC? S", "MODE", "IN", "INP:VERN?", "VOLT:RANG:OFFS?"}},
        {Model::MTX2,
         {"DISP:MODE?", "MODE?", "ACQ:MODE?", "INIT:CONT?", "INP1:VERN?", "TRAC? S1", "TRAC? INT3",
          "TRAC? INT12"}},
    };
    for (const Case& c : cases) {
        SimLine l(c.model);
        for (const std::string& command : c.commands) l.tty.Send(Cmd(command));
        EXPECT_EQ(l.tty.ReadFor(200), "") << sim::ModelName(c.model);
        // Being silent is not being ignored: the log still holds each command, in the order sent.
        EXPECT_EQ(l.sim.Commands(), c.commands);
    }
}

TEST(SimState, OffsetsAreVoltsInTheFamilysStyle)
{
    struct Case {
        Model model;
        std::string command, reply;
    };
    // The reply is the negated offset of the channel's signal. With 1.5 V on the generator,
    // channels 1 and 2 give -1.5, channel 3 across the resistor carries no offset and gives 0, and
    // the inverted channel 4 gives +1.5.
    const Case cases[] = {
        {Model::OX4, "VOLT1:RANG:OFFS?", "-1.500E+00V\r"},
        {Model::OX4, "VOLT3:RANG:OFFS?", "0.000E+00V\r"},
        {Model::OX4, "VOLT4:RANG:OFFS?", "1.500E+00V\r"},
        {Model::MTX2, "VOLT2:RANG:OFFS?", "-1.500E+00 V\r\n"},
    };
    for (const Case& c : cases) {
        SimLine l(c.model);
        sim::Circuit circuit;
        circuit.offsetV = 1.5;
        l.sim.SetCircuit(circuit);
        l.tty.Send(Cmd(c.command));
        EXPECT_EQ(l.tty.Read(c.reply.size(), 1000), c.reply) << c.command;
    }
}

TEST(SimState, OperationCompleteWaitsForTheAcquisition)
{
    SimLine l(Model::OX2);
    sim::InstrumentState s = l.sim.GetState();
    s.acquisitionMs = 300;
    l.sim.SetState(s);
    EXPECT_LT(MsFor(l, "*OPC?"), 200);
    l.tty.Send(Cmd("INIT"));
    // The clock starts only after INIT was sent, so part of the 300 ms may already be gone; the
    // bound leaves 20 ms for that.
    EXPECT_GE(MsFor(l, "*OPC?"), 280);
    // Once the acquisition is over, *OPC? answers promptly again.
    EXPECT_LT(MsFor(l, "*OPC?"), 200);
}
