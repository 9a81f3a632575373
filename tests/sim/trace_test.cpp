/*
 * Fetches binary trace blocks, scales them from their own header and compares them sample by
 * sample with the computed circuit. Request does the client's work: it sends the trace query,
 * reads until the block is complete, takes scales and origin from the header, then asks for the
 * channel's offset. Received keeps the raw block next to the scaled view, so tests can check the
 * framing as well as the volts. The other tests vary display mode, record limits, fixed scales and
 * baud rate, which are set before the trace is requested.
 */
#include <algorithm>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <numbers>

#include "block_reply.h"
#include "tty_client.h"

using sim::Model;

namespace
{

// Output is paced at the line rate, so a high rate keeps the long blocks quick to fetch.
constexpr int kFastBaud = 921600;

// A trace as the program would scale it.
struct Received {
    BlockReply block;
    std::vector<std::int32_t> samples;
    double secondsPerSample = 0;
    double voltsPerCode = 0;
    std::int32_t origin = 0;
    double offset = 0;
    double lastByteMs = 0; // when the block's last byte came, after the request

    // The queried offset has the opposite sign to the signal's own, so it is subtracted: a sample
    // at the origin with an offset of -0.5 stands for +0.5 V.
    double Volts(std::size_t i) const { return (samples[i] - origin) * voltsPerCode - offset; }
};

std::string TraceRequest(Model m, int channel)
{
    return (sim::SpeaksMtx(m) ? "TRAC? INT" : "TRAC? S") + std::to_string(channel);
}

Received Request(SimLine& l, int channel)
{
    const bool mtx = sim::SpeaksMtx(l.model);
    Received r;
    l.tty.Send(Cmd(TraceRequest(l.model, channel)));
    const std::string_view end = sim::LineEnd(l.model);
    // The block's data may contain the line end bytes, so completeness is judged from the whole
    // reply and not from its last characters.
    r.block = ParseBlockReply(l.tty.ReadUntil(
        [end](const std::string& got) { return IsCompleteBlockReply(got, end); }, 10000));
    // Taken before the offset query, because each read clears the arrival times of the one before.
    if (!l.tty.ArrivalMs().empty()) r.lastByteMs = l.tty.ArrivalMs().back();
    r.samples = Samples(r.block.data, mtx);
    r.secondsPerSample = HeaderNumber(r.block.header, "SCAL", 1);
    r.voltsPerCode = HeaderNumber(r.block.header, "SCAL", 2);
    r.origin = std::atoi(HeaderField(r.block.header, "OFFS", 1).c_str());
    if (mtx) {
        // An OFFS field that reads as 0 is replaced by this default before half of the second SIZE
        // field is added. An OX origin is used as the header gives it.
        if (r.origin == 0) r.origin = 393216;
        r.origin += std::atoi(HeaderField(r.block.header, "SIZE", 2).c_str()) / 2;
    }
    l.tty.Send(Cmd("VOLT" + std::to_string(channel) + ":RANG:OFFS?"));
    r.offset = WireNumber(l.tty.ReadUntil(end, 1000));
    return r;
}

// The generator into the RC low-pass: CH1 input, CH2 output, CH3 across R, CH4 inverted output.
double Expected(const sim::Circuit& c, int channel, double t)
{
    const double w = 2 * std::numbers::pi * c.frequencyHz;
    const double wrc = w * c.resistanceOhm * c.capacitanceF;
    const double in = c.amplitudeV * std::sin(w * t);
    const double out = c.amplitudeV / std::sqrt(1 + wrc * wrc) * std::sin(w * t - std::atan(wrc));
    switch (channel) {
    case 1:
        return c.offsetV + in;
    case 2:
        return c.offsetV + out;
    case 3:
        return in - out;
    default:
        return -(c.offsetV + out);
    }
}

} // namespace

TEST(SimTrace, EveryChannelOfEveryModelIsTheCircuitInItsFamilysBlock)
{
    for (Model m : {Model::OX2, Model::OX4, Model::OX6, Model::MTX2, Model::MTX4}) {
        SimLine l(m, kFastBaud);
        sim::Circuit c;
        c.offsetV = 0.5;
        c.frequencyHz = 1300;
        l.sim.SetCircuit(c);
        const bool mtx = sim::SpeaksMtx(m);
        // These are the default record lengths. The OX6 uses the MTX block format but has a
        // shorter record than the MTX models.
        const std::size_t count = !mtx ? 2500 : m == Model::OX6 ? 2499 : 4999;
        for (int ch = 1; ch <= sim::ChannelCount(m); ++ch) {
            SCOPED_TRACE(std::string(sim::ModelName(m)) + " CH" + std::to_string(ch));
            const Received r = Request(l, ch);
            ASSERT_EQ(r.samples.size(), count);
            EXPECT_EQ(r.block.lengthDigits, std::to_string(r.block.data.size()));
            // The count is a digit character: 2500 data bytes are announced by '4' and then
            // "2500".
            EXPECT_EQ(r.block.lengthDigitCount - '0', int(r.block.lengthDigits.size()));
            EXPECT_EQ(r.block.tail, sim::LineEnd(m));
            if (mtx) {
                EXPECT_EQ(HeaderField(r.block.header, "SIZE", 1), std::to_string(count));
            } else {
                EXPECT_EQ(r.block.header.find("SIZE"), std::string::npos);
            }

            // 2 to 5 periods on the record, most of the code range in use.
            const double periods = double(count) * r.secondsPerSample * c.frequencyHz;
            // Slightly under 2, so that rounding in the scale cannot fail a record of exactly two
            // periods.
            EXPECT_GE(periods, 1.99);
            EXPECT_LE(periods, 5.0);
            const auto [lo, hi] = std::minmax_element(r.samples.begin(), r.samples.end());
            // OX samples run from 0 to 255, and MTX samples have 20 bits, about a million codes.
            EXPECT_GT(*hi - *lo, mtx ? 600000 : 190);

            // The flow-control bytes are data in a block.
            EXPECT_NE(r.block.data.find('\x11'), std::string::npos);
            EXPECT_NE(r.block.data.find('\x13'), std::string::npos);

            double worst = 0;
            for (std::size_t i = 0; i < count; ++i) {
                const double t = double(i) * r.secondsPerSample;
                worst = std::max(worst, std::abs(r.Volts(i) - Expected(c, ch, t)));
            }
            // At no sample may the scaled trace be more than one code away from the theory.
            EXPECT_LE(worst, r.voltsPerCode);
        }
    }
}

TEST(SimTrace, OxFirstTraceIsCh2WhenCh2IsShownAlone)
{
    SimLine l(Model::OX2, kFastBaud);
    const std::string ch1 = Request(l, 1).block.data;
    sim::InstrumentState s = l.sim.GetState();
    s.displayMode = "CH2";
    l.sim.SetState(s);
    const std::string first = Request(l, 1).block.data;
    // Shows that the two channels differ, without which the equality below would prove nothing.
    EXPECT_NE(first, ch1);
    EXPECT_EQ(first, Request(l, 2).block.data);
}

TEST(SimTrace, MtxRecordLengthFollowsTheLimits)
{
    SimLine l(Model::MTX2, kFastBaud);
    l.tty.Send(Cmd("TRAC:LIM 0,2499,1"));
    const Received r = Request(l, 2);
    EXPECT_EQ(r.samples.size(), 2499u);
    EXPECT_EQ(HeaderField(r.block.header, "SIZE", 1), "2499");
    // Only the low 20 bits count: the top nibble is not part of the sample.
    EXPECT_NE(static_cast<unsigned char>(r.block.data[0]) >> 4, 0);
}

TEST(SimTrace, FixedScalesClipAndTheTimeBaseIsKept)
{
    SimLine l(Model::OX2, kFastBaud);
    sim::InstrumentState s = l.sim.GetState();
    s.voltsPerDivision = {0.2, 0, 0, 0}; // 2 V peak on +-0.8 V
    s.secondsPerDivision = 1e-4;
    l.sim.SetState(s);
    const Received r = Request(l, 1);
    // 32 codes per division over 8 divisions fill the 256 codes, and 250 samples per division over
    // 10 divisions make the 2500 samples.
    EXPECT_DOUBLE_EQ(r.voltsPerCode, 0.2 / 32);
    EXPECT_DOUBLE_EQ(r.secondsPerSample, 1e-4 / 250);
    // The 2 V peak goes past both screen edges, so the samples must stop at the end codes and not
    // wrap round.
    EXPECT_EQ(*std::max_element(r.samples.begin(), r.samples.end()), 255);
    EXPECT_EQ(*std::min_element(r.samples.begin(), r.samples.end()), 0);
}

TEST(SimTrace, BlocksGoAtTheLineRate)
{
    SimLine l(Model::OX2, 57600);
    const Received r = Request(l, 1);
    // The 6 counts the block's prefix, such as "#42500", and the 1 its closing "\r". A byte takes
    // ten bits on the line, so 57600 bit/s carries 5760 bytes per second.
    const double bytes = double(r.block.header.size() + 6 + r.block.data.size() + 1);
    const double lineMs = bytes / 5760 * 1000;
    EXPECT_GT(r.lastByteMs, 0.9 * lineMs);
    EXPECT_LT(r.lastByteMs, 1.5 * lineMs);
}
