/*
 * Sends measurement queries over the simulated line and compares the numbers with values worked
 * out from the circuit: a sine generator feeding an RC low-pass. Query writes the channel in the
 * model's dialect, Ask sends the text and splits the reply into number and unit, and Wrc supplies
 * the theory for gain and phase. Circuit, display state and sweep are set directly on the
 * simulator before the queries that depend on them. The sweep tests also depend on query order,
 * because a frequency reading can move the generator on.
 */
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <numbers>

#include "block_reply.h"
#include "tty_client.h"

using sim::Model;

namespace
{

struct Answer {
    std::string text; // without line end
    double value = NAN;
    std::string unit; // what follows the number, blank included
};

Answer Ask(SimLine& l, const std::string& query)
{
    const std::string_view end = sim::LineEnd(l.model);
    l.tty.Send(Cmd(query));
    Answer a;
    a.text = l.tty.ReadUntil(end, 1000);
    // Without the line end the value stays NaN, which makes a later EXPECT_NEAR fail, and the text
    // keeps whatever had arrived.
    if (!a.text.ends_with(end)) return a;
    a.text.resize(a.text.size() - end.size());
    std::size_t used = 0;
    a.value = WireNumber(a.text, &used);
    // For "-1.500E+00 V" the number takes 10 characters, so the unit is " V" with its blank.
    a.unit = a.text.substr(used);
    return a;
}

std::string Query(Model m, const std::string& keyword, int channel)
{
    const std::string n = std::to_string(channel);
    // Channel 1 gives "MEAS:FREQ? INT1" on an MTX and "MEAS:FREQ? (@1)" on an OX.
    return "MEAS:" + keyword + (sim::SpeaksMtx(m) ? "? INT" + n : "? (@" + n + ")");
}

// The dimensionless product that fixes the filter: its gain is 1/sqrt(1 + x*x) and its phase
// -atan(x), so x = 1 means 0.707 and -45 degrees.
double Wrc(const sim::Circuit& c)
{
    return 2 * std::numbers::pi * c.frequencyHz * c.resistanceOhm * c.capacitanceF;
}

} // namespace

TEST(SimMeasure, BothFamiliesAnswerEveryKeywordInTheirStyle)
{
    // From 10 % to 90 % of the swing a sine goes from -0.8 to +0.8 of its amplitude, which takes 2
    // asin(0.8) radians: about 295 us at 1 kHz.
    const double rise = 2 * std::asin(0.8) / (2 * std::numbers::pi * 1000);
    struct Case {
        std::string keyword;
        double value;
        std::string unit; // as the OX writes it; the MTX puts a blank before it
    };
    // The sine has a 2 V amplitude around 0.5 V, so peak to peak is 4 V, the average is the offset
    // alone, and AC is 2/sqrt(2) = 1.414 V with the offset left out.
    const Case cases[] = {
        {"FREQ", 1000, "Hz"}, {"PER", 1e-3, "s"},
        {"RTIM", rise, "s"},  {"RIS", rise, "s"},
        {"PDUT", 50, ""},     {"VAVG", 0.5, "V"},
        {"AVER", 0.5, "V"},   {"VPP", 4, "V"},
        {"PTP", 4, "V"},      {"AC", std::numbers::sqrt2, "V"},
        {"AMPL", 2, "V"},     {"PHAS", 0, "\xB0"},
    };
    for (Model m : {Model::OX2, Model::MTX2}) {
        SimLine l(m);
        sim::Circuit c;
        c.offsetV = 0.5;
        l.sim.SetCircuit(c);
        for (const Case& k : cases) {
            const Answer a = Ask(l, Query(m, k.keyword, 1));
            SCOPED_TRACE(a.text);
            // The small absolute term keeps the tolerance above zero for the phase, whose expected
            // value is 0.
            EXPECT_NEAR(a.value, k.value, 1e-3 * std::abs(k.value) + 1e-12);
            EXPECT_EQ(a.unit, sim::SpeaksMtx(m) && !k.unit.empty() ? " " + k.unit : k.unit);
        }
    }
}

TEST(SimMeasure, GainAndPhaseAreThoseOfTheRcLowPass)
{
    // The middle frequency is the filter's corner, where Wrc is 1; the others lie well below and
    // well above it.
    for (double f : {100.0, 1591.55, 10000.0}) {
        for (Model m : {Model::OX4, Model::MTX4}) {
            SimLine l(m);
            sim::Circuit c;
            c.frequencyHz = f;
            l.sim.SetCircuit(c);
            SCOPED_TRACE(std::string(sim::ModelName(m)) + " " + std::to_string(f));
            const double gain = Ask(l, Query(m, "AC", 2)).value / Ask(l, Query(m, "AC", 1)).value;
            EXPECT_NEAR(gain, 1 / std::sqrt(1 + Wrc(c) * Wrc(c)), 2e-3);
            const double lag = -std::atan(Wrc(c)) * 180 / std::numbers::pi;
            const bool mtx = sim::SpeaksMtx(m);
            // The MTX names the reference channel second, while the OX names only the measured
            // one. Swapping the MTX pair therefore changes the sign, as checked below.
            EXPECT_NEAR(Ask(l, mtx ? "MEAS:PHAS? INT2,INT1" : "MEAS:PHAS? (@2)").value, lag, 0.05);
            // The inverted output is half a turn from the output.
            const double inverted = Ask(l, mtx ? "MEAS:PHAS? INT4,INT1" : "MEAS:PHAS? (@4)").value;
            // The lag lies between -90 and 0 degrees, so adding 180 gives a positive angle: 135 at
            // the corner.
            EXPECT_NEAR(inverted, lag + 180, 0.05);
            if (mtx) {
                EXPECT_NEAR(Ask(l, "MEAS:PHAS? INT1,INT2").value, -lag, 0.05);
            }
        }
    }
}

TEST(SimMeasure, UnmeasurableReadingsAreDashes)
{
    SimLine l(Model::MTX2);
    sim::InstrumentState s = l.sim.GetState();
    s.secondsPerDivision = 1e-4; // one period of 1 kHz on screen
    l.sim.SetState(s);
    for (const char* q : {"MEAS:FREQ? INT1", "MEAS:PER? INT1", "MEAS:RIS? INT2", "MEAS:PDUT? INT1",
                          "MEAS:PHAS? INT1,INT2"}) {
        EXPECT_EQ(Ask(l, q).text, "--") << q;
    }
    // A short time base spoils only the readings that need whole periods or edges; the amplitude
    // is still measured.
    EXPECT_NEAR(Ask(l, "MEAS:AC? INT1").value, std::numbers::sqrt2, 1e-3);

    s.secondsPerDivision = 0;
    // At 0.2 V per division, four divisions each way make 0.8 V. Channel 1 is clipped and loses
    // its voltage readings but keeps its frequency, while channel 2, left at 0, still reads
    // normally.
    s.voltsPerDivision = {0.2, 0, 0, 0}; // 2 V peak on +-0.8 V
    l.sim.SetState(s);
    for (const char* q :
         {"MEAS:AC? INT1", "MEAS:PTP? INT1", "MEAS:AMPL? INT1", "MEAS:AVER? INT1"}) {
        EXPECT_EQ(Ask(l, q).text, "--") << q;
    }
    EXPECT_NEAR(Ask(l, "MEAS:FREQ? INT1").value, 1000, 1e-9);
    // 0.6283 is Wrc at 1 kHz, which makes the expected reading about 1.197 V.
    EXPECT_NEAR(Ask(l, "MEAS:AC? INT2").value, std::numbers::sqrt2 / std::sqrt(1 + 0.6283 * 0.6283),
                1e-3);
}

TEST(SimMeasure, MalformedQueriesGetNoReply)
{
    struct Case {
        Model model;
        std::vector<std::string> queries;
    };
    // Each model is given the other dialect's channel form, channels it does not have, and broken
    // syntax. On the MTX a phase needs a pair of channels and a frequency must not have one.
    const Case cases[] = {
        {Model::OX2,
         {"MEAS:FOO? (@1)", "MEAS:FREQ? (@3)", "MEAS:FREQ? INT1", "MEAS:FREQ (@1)", "MEAS:? (@1)",
          "MEAS:FREQ? (@1"}},
        {Model::MTX2,
         {"MEAS:FREQ? (@1)", "MEAS:FREQ? INT1,INT2", "MEAS:PHAS? INT1,", "MEAS:PHAS? INT1,INT3",
          "MEAS:AC? INT"}},
    };
    for (const Case& c : cases) {
        SimLine l(c.model);
        for (const std::string& q : c.queries) l.tty.Send(Cmd(q));
        // The queries are sent together, so one silent wait covers the whole batch.
        EXPECT_EQ(l.tty.ReadFor(200), "") << sim::ModelName(c.model);
    }
}

TEST(SimSweep, EachFrequencyReadingTakesTheNextStep)
{
    SimLine l(Model::MTX2);
    sim::Sweep sweep;
    sweep.frequenciesHz = {100, 1000, 10000};
    l.sim.SetSweep(sweep);
    sim::Circuit c = l.sim.GetCircuit();
    // The fourth reading wraps round to the first step. Phase and period are asked after the
    // frequency and must not step, or the next pass would find the wrong frequency.
    for (double f : {100.0, 1000.0, 10000.0, 100.0}) {
        EXPECT_NEAR(Ask(l, "MEAS:FREQ? INT1").value, f, 1e-9);
        // The other readings of the point are at that frequency.
        c.frequencyHz = f;
        EXPECT_NEAR(Ask(l, "MEAS:PHAS? INT2,INT1").value,
                    -std::atan(Wrc(c)) * 180 / std::numbers::pi, 0.05);
        EXPECT_NEAR(Ask(l, "MEAS:PER? INT2").value, 1 / f, 1e-3 / f);
    }
    // Without a sweep the generator stays where it was.
    l.sim.SetSweep({});
    EXPECT_NEAR(Ask(l, "MEAS:FREQ? INT1").value, 100, 1e-9);
    EXPECT_NEAR(Ask(l, "MEAS:FREQ? INT1").value, 100, 1e-9);
}

TEST(SimSweep, TimedSweepStepsOnTheClock)
{
    SimLine l(Model::OX2);
    sim::Sweep sweep;
    sweep.frequenciesHz = {200, 500};
    sweep.stepEveryMs = 300;
    l.sim.SetSweep(sweep);
    EXPECT_NEAR(Ask(l, "MEAS:FREQ? (@1)").value, 200, 1e-9);
    EXPECT_NEAR(Ask(l, "MEAS:FREQ? (@1)").value, 200, 1e-9); // readings do not step it
    // 350 ms is longer than one 300 ms step but shorter than two, so the sweep is at its second
    // frequency.
    l.tty.ReadFor(350);
    EXPECT_NEAR(Ask(l, "MEAS:FREQ? (@1)").value, 500, 1e-9);
}

TEST(SimSweep, StepsFollowTheOneTwoFiveOrLogarithmicSequence)
{
    EXPECT_EQ(sim::OneTwoFiveSweep(100, 1000).frequenciesHz,
              (std::vector<double>{100, 200, 500, 1000}));
    // Bounds that are not in the sequence are not added: 100 falls below 150 and 5000 above 4000.
    EXPECT_EQ(sim::OneTwoFiveSweep(150, 4000).frequenciesHz,
              (std::vector<double>{200, 500, 1000, 2000}));
    const auto log = sim::LogarithmicSweep(100, 10000, 2).frequenciesHz;
    ASSERT_EQ(log.size(), 5u);
    // Two steps per decade multiply by sqrt(10) each time, and two decades give 2 * 2 + 1 = 5
    // points.
    EXPECT_NEAR(log[1], 316.228, 1e-3);
    EXPECT_NEAR(log[4], 10000, 1e-6);
    EXPECT_TRUE(sim::OneTwoFiveSweep(0, 100).frequenciesHz.empty());
}
