/*
 * Checks the two steps that shorten a record before export. CompacteDonnees works in place: it
 * finds a regular pattern of empty samples in a reference channel, keeps one sample per period in
 * the channels and stretches the time increment to match. ChercheCycle changes nothing and returns
 * the inclusive bounds of one turn of two channels, or the whole record when it finds none. The
 * last test runs them through TexteOscillo, where the window counts in samples already compacted.
 */
#include <functional>
#include <gtest/gtest.h>

#include "export/osc_payload.h"
#include "export/osc_steps.h"
#include "util/decimal_separator.h"

namespace
{

void Remplit(TgrapheOsc& g, int voie, qint32 n, const std::function<qint32(qint32)>& f)
{
    // Only the first n samples are written and the index is not checked, so n must not exceed the
    // channel's array.
    for (qint32 i = 0; i < n; ++i) (*g.voie[voie].Valeur)[i] = f(i);
}

struct TCompacte {
    qint32 nbreData;
    double increment;
    qint32 premier, dernier; // CH1's samples 0 and NbreData - 1 afterwards
};

TCompacte Compacte(qint32 n, const std::function<qint32(qint32)>& ch1)
{
    TgrapheOsc g;
    g.NbreData = n;
    g.voie[0].increment = 1e-3;
    Remplit(g, 1, n, ch1);
    // The second argument is the channel searched for empty samples.
    CompacteDonnees(g, 1);
    // The maximum keeps the index at 0 if no sample were left.
    return {g.NbreData, g.voie[0].increment, (*g.voie[1].Valeur)[0],
            (*g.voie[1].Valeur)[std::max(g.NbreData - 1, 0)]};
}

TEST(CompacteDonnees, KeepsOneSamplePerPeriodOfTheEmptyPattern)
{
    // Every third sample left empty: a stride of 3 from sample 0.
    TCompacte c = Compacte(30, [](qint32 i) { return i % 3 == 2 ? 0 : 100 + i; });
    EXPECT_EQ(c.nbreData, 10);
    EXPECT_DOUBLE_EQ(c.increment, 3e-3);
    EXPECT_EQ(c.premier, 100);
    EXPECT_EQ(c.dernier, 127);

    // Even samples empty: the first full one is the offset.
    c = Compacte(20, [](qint32 i) { return i % 2 == 0 ? 0 : i; });
    EXPECT_EQ(c.nbreData, 10);
    EXPECT_EQ(c.premier, 1);
    EXPECT_EQ(c.dernier, 19);
}

TEST(CompacteDonnees, LeavesRecordsWithoutThePatternAlone)
{
    const struct {
        const char* cas;
        std::function<qint32(qint32)> ch1;
    } cas[] = {
        {"no zero in the first 22", [](qint32 i) { return i == 22 ? 0 : i + 1; }},
        {"all of the first 22 zero", [](qint32 i) { return i < 22 ? 0 : i; }},
        {"zeros without a period", [](qint32 i) { return i == 3 || i == 10 ? 0 : i + 1; }},
    };
    // The first case has its zero at index 22, just outside the samples searched. In the third,
    // the gap of 7 between 3 and 10 is not repeated at 17. The i + 1 keeps sample 0 from being a
    // zero itself.
    for (const auto& c : cas) {
        const TCompacte r = Compacte(1000, c.ch1);
        EXPECT_EQ(r.nbreData, 1000) << c.cas;
        EXPECT_DOUBLE_EQ(r.increment, 1e-3) << c.cas;
    }
}

TEST(CompacteDonnees, AllInstrumentChannelsFollowAndASecondRunChangesNothing)
{
    TgrapheOsc g;
    g.NbreData = 100;
    g.voie[0].increment = 1;
    g.voie[3].Active = false;
    Remplit(g, 1, 100, [](qint32 i) { return i % 2 ? 7 : 0; });
    for (int v = 2; v <= 4; ++v) Remplit(g, v, 100, [v](qint32 i) { return v * 1000 + i; });
    CompacteDonnees(g, 1);
    ASSERT_EQ(g.NbreData, 50);
    // Sample 49 comes from 1 + 49 * 2 = 99. Channel 3 is inactive and must still follow, or its
    // samples would no longer match the time.
    for (int v = 2; v <= 4; ++v) EXPECT_EQ((*g.voie[v].Valeur)[49], v * 1000 + 99) << v;
    // Channel 1 now holds only sevens, so there is no pattern left and the increment stays at 2
    // instead of doubling again.
    CompacteDonnees(g, 1);
    EXPECT_EQ(g.NbreData, 50);
    EXPECT_DOUBLE_EQ(g.voie[0].increment, 2);
}

TEST(CompacteDonnees, NeverReadsPastTheRecordWhenTheOffsetExceedsThePeriod)
{
    // Eighteen empty samples first fit a stride of 2 with an offset of 18:
    // NbreData div 2 samples from there would run past the record, and for
    // a full record past the array.
    const auto ch1 = [](qint32 i) { return i < 18 ? 0 : i; };
    // (40 - 18) / 2 gives 11 samples, and the last is 18 + 10 * 2 = 38. The full record ends
    // likewise at 18 + 29990 * 2 = 59998.
    TCompacte c = Compacte(40, ch1);
    EXPECT_EQ(c.nbreData, 11);
    EXPECT_EQ(c.dernier, 38);
    c = Compacte(kEchantillonsMax, ch1);
    EXPECT_EQ(c.nbreData, 29991);
    EXPECT_EQ(c.dernier, 59998);
}

TEST(ChercheCycle, KeepsFromTheEarliestExtremeToJustAfterTheClosestReturn)
{
    // P and Q alike over 0..1000: leaves at 2, comes back within 0.05 at 5,
    // and sample 6, though farther than 5, is the closest after it. Sample 0
    // lies outside the range and is not counted.
    vecteurOsc P{};
    const qint32 trace[20] = {5000, 1000, 500, 0,   500, 995, 990, 500, 500, 500,
                              500,  500,  500, 500, 500, 500, 500, 500, 500, 500};
    std::copy(std::begin(trace), std::end(trace), P.begin());
    // Sample 1 is the start as the earliest extreme of 0..1000. Were the 5000 counted, the range
    // and the start would both move to sample 0. The end, 7, is one past sample 6.
    const TFenetreOsc f = ChercheCycle(P, P, 20);
    EXPECT_EQ(f.debutOsc, 1);
    EXPECT_EQ(f.finOsc, 7);
}

TEST(ChercheCycle, WholeRecordWhenNoTurnIsFound)
{
    const struct {
        const char* cas;
        qint32 n;
        std::function<qint32(qint32)> p;
    } cas[] = {
        {"fewer than 16 samples", 15, [](qint32 i) { return i % 5 * 100; }},
        {"flat channel", 100, [](qint32) { return 3; }},
        {"never leaves", 20, [](qint32 i) { return i == 1    ? 1000
                                                   : i == 19 ? 0
                                                             : 900; }},
        {"never comes back", 20, [](qint32 i) { return i == 1   ? 1000
                                                       : i == 2 ? 0
                                                                : 500; }},
    };
    for (const auto& c : cas) {
        vecteurOsc P{};
        for (qint32 i = 0; i < c.n; ++i) P[i] = c.p(i);
        // The 15 samples do repeat, so their number alone rules them out. A flat channel has no
        // range to measure distances by. The value 900 stays within a tenth of the range from the
        // start, and 500 remains half the range away.
        const TFenetreOsc f = ChercheCycle(P, P, c.n);
        EXPECT_EQ(f.debutOsc, 0) << c.cas;
        EXPECT_EQ(f.finOsc, c.n - 1) << c.cas;
    }
}

TEST(OscPayload, ReferenceIsCh2WithoutCh1AndOneCycleNeedsBothChannels)
{
    TgrapheOsc g;
    g.NbreData = 40;
    g.voie[1].Active = false;
    Remplit(g, 2, 40, [](qint32 i) { return i % 2 ? 7 : 0; });
    TExportOsc o;
    o.unePeriode = true;
    const TPayloadOsc p = TexteOscillo(g, o, DecimalSeparator());
    EXPECT_EQ(g.NbreData, 20);
    EXPECT_EQ(p.fenetre.debutOsc, 0);
    EXPECT_EQ(p.fenetre.finOsc, 19);
}

} // namespace
