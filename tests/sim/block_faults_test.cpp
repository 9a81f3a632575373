/*
 * Requests traces from a simulated oscilloscope under various block faults and checks both the raw
 * bytes and their parsed form. A table pairs each fault setting with its check. The loop gives
 * each case a fresh line, sets the faults before sending the request, and finally asks for the
 * identity to show that the instrument still answers. The stall is tested apart because it is
 * judged by arrival times as well as content.
 */
#include <functional>
#include <gtest/gtest.h>

#include "block_reply.h"
#include "tty_client.h"

using sim::Model;

namespace
{

constexpr int kFastBaud = 2000000;

std::string TraceRequest(Model m)
{
    return sim::SpeaksMtx(m) ? "TRAC? INT1" : "TRAC? S1";
}

} // namespace

TEST(SimBlockFaults, EachFaultShapesTheBlockAsAsked)
{
    struct Case {
        const char* name;
        Model model;
        std::function<void(sim::Faults&)> set;
        std::function<void(const std::string& raw, const BlockReply& b)> check;
    };
    const Case cases[] = {
        {"cut short", Model::OX2, [](sim::Faults& f) { f.blockCutAfter = 100; },
         [](const std::string&, const BlockReply& b) {
             // The announced length stays 2500 although 100 bytes come. A line end sent after the
             // cut would be counted as data, giving 101, so the exact size also shows that none
             // was sent.
             EXPECT_EQ(b.lengthDigits, "2500");
             EXPECT_EQ(b.data.size(), 100u);
             EXPECT_EQ(b.tail, "");
         }},
        {"oversized OX", Model::OX2, [](sim::Faults& f) { f.blockOversized = true; },
         [](const std::string&, const BlockReply& b) {
             EXPECT_EQ(b.lengthDigits, "60010");
             EXPECT_EQ(b.data.size(), 60010u);
             EXPECT_EQ(b.tail, "\r");
         }},
        {"oversized MTX", Model::MTX2, [](sim::Faults& f) { f.blockOversized = true; },
         [](const std::string&, const BlockReply& b) {
             // SIZE counts samples while the block length counts bytes, three per sample: 60010 *
             // 3 = 180030.
             EXPECT_EQ(HeaderField(b.header, "SIZE", 1), "60010");
             EXPECT_EQ(b.lengthDigits, "180030");
             EXPECT_EQ(b.data.size(), 180030u);
             EXPECT_EQ(b.tail, "\r\n");
         }},
        {"indefinite", Model::OX2, [](sim::Faults& f) { f.blockIndefinite = true; },
         [](const std::string&, const BlockReply& b) {
             // "#0" announces no length, so the parser takes everything that follows as data,
             // including the line end, and leaves the tail empty.
             EXPECT_EQ(b.lengthDigitCount, '0');
             EXPECT_EQ(b.data.size(), 2500u + 1); // the data, then the line end
             EXPECT_EQ(b.data.back(), '\r');
         }},
        {"bad digits OX", Model::OX2, [](sim::Faults& f) { f.blockBadLength = true; },
         [](const std::string& raw, const BlockReply& b) {
             EXPECT_NE(raw.find("#4 2A0"), std::string::npos);
             // The parsed data means nothing here, since " 2A0" reads as a length of 2. The total
             // is checked instead: the header, 6 characters for "#4 2A0", 2500 data bytes and 1
             // for the line end.
             EXPECT_EQ(raw.size(), b.header.size() + 6 + 2500 + 1);
         }},
        {"bad digits MTX", Model::MTX2, [](sim::Faults& f) { f.blockBadLength = true; },
         [](const std::string& raw, const BlockReply&) {
             EXPECT_NE(raw.find("#5 1A99"), std::string::npos);
         }},
        {"SIZE 0", Model::MTX2, [](sim::Faults& f) { f.mtxSizeZero = true; },
         [](const std::string&, const BlockReply& b) {
             EXPECT_EQ(HeaderField(b.header, "SIZE", 1), "0");
             // Only the number after the first SIZE is zero; the second one still has its value,
             // and all 4999 samples are sent.
             EXPECT_EQ(HeaderField(b.header, "SIZE", 2), "213568");
             EXPECT_EQ(b.data.size(), 3u * 4999);
         }},
        {"silent", Model::MTX2, [](sim::Faults& f) { f.blockSilent = true; },
         [](const std::string& raw, const BlockReply&) { EXPECT_EQ(raw, ""); }},
        {"empty", Model::OX2, [](sim::Faults& f) { f.blockEmpty = 2; },
         [](const std::string& raw, const BlockReply& b) {
             // Two length digits, both zero, announce an empty block, so the line end falls in the
             // tail.
             EXPECT_NE(raw.find("#200"), std::string::npos);
             EXPECT_EQ(b.data.size(), 0u);
             EXPECT_EQ(b.tail, "\r");
         }},
        {"another channel's fault", Model::MTX2,
         [](sim::Faults& f) {
             // The request names INT1 and the fault is set for channel 2, so the reply must come
             // whole: 3 * 4999 = 14997 bytes.
             f.blockSilent = true;
             f.blockChannel = 2;
         },
         [](const std::string&, const BlockReply& b) {
             EXPECT_EQ(b.data.size(), 3u * 4999);
             EXPECT_EQ(b.tail, "\r\n");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimLine l(c.model, kFastBaud);
        sim::Faults f;
        c.set(f);
        l.sim.SetFaults(f);
        l.tty.Send(Cmd(TraceRequest(c.model)));
        // Waiting for a line end would not do: binary data may contain those bytes, and some
        // faults send no line end or nothing at all.
        const std::string raw = l.tty.ReadUntilQuiet(150, 10000);
        c.check(raw, ParseBlockReply(raw));
        // The instrument goes on answering.
        l.tty.Send(Cmd("*IDN?"));
        EXPECT_EQ(l.tty.ReadUntil(sim::LineEnd(c.model), 1000),
                  l.sim.Identity() + std::string(sim::LineEnd(c.model)));
    }
}

TEST(SimBlockFaults, StallPausesHalfwayAndTheBlockStillCompletes)
{
    SimLine l(Model::MTX2, kFastBaud);
    sim::Faults f;
    f.blockStallMs = 300;
    l.sim.SetFaults(f);
    l.tty.Send(Cmd("TRAC? INT1"));
    const std::string raw = l.tty.ReadUntil(
        [](const std::string& got) { return IsCompleteBlockReply(got, "\r\n"); }, 5000);
    ASSERT_TRUE(IsCompleteBlockReply(raw, "\r\n"));
    const auto& at = l.tty.ArrivalMs();
    // Finds the longest pause between two successive bytes; gapAt is the index of the first byte
    // after it.
    std::size_t gapAt = 0;
    double gap = 0;
    for (std::size_t i = 1; i < at.size(); ++i) {
        if (at[i] - at[i - 1] > gap) {
            gap = at[i] - at[i - 1];
            gapAt = i;
        }
    }
    EXPECT_GE(gap, 290);
    const BlockReply b = ParseBlockReply(raw);
    // Counted back from the end, which needs no knowledge of the header's length. For 14997 data
    // bytes the pause is expected 7498 bytes into the data, give or take 2.
    const std::size_t dataStart = raw.size() - b.data.size() - b.tail.size();
    EXPECT_NEAR(double(gapAt), double(dataStart + b.data.size() / 2), 2);
}
