/*
 * Checks that a full ring drops its oldest entry on each push, and that order survives pops,
 * further pushes and a clear.
 */
#include <gtest/gtest.h>
#include <vector>

#include "platform/ring.h"

namespace
{

// Index 0 is the oldest entry, so the copy runs from oldest to newest.
std::vector<int> Contents(const TRing<int>& ring)
{
    std::vector<int> out;
    for (std::size_t i = 0; i < ring.Size(); ++i) out.push_back(ring[i]);
    return out;
}

TEST(Ring, KeepsTheNewestEntriesInOrder)
{
    TRing<int> ring(4);
    ring.Push(1);
    ring.Push(2);
    EXPECT_EQ(ring.PopFront(), 1);
    for (int v = 3; v <= 5; ++v) ring.Push(v); // grows after a pop
    EXPECT_EQ(Contents(ring), (std::vector<int>{2, 3, 4, 5}));
    // The ring already holds four entries, 2 to 5, so 6 and 7 push out 2 and 3.
    ring.Push(6);
    ring.Push(7);
    EXPECT_EQ(Contents(ring), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(ring.PopFront(), 4);
    ring.Push(8);
    EXPECT_EQ(Contents(ring), (std::vector<int>{5, 6, 7, 8}));
    ring.Clear();
    ring.Push(9);
    EXPECT_EQ(Contents(ring), (std::vector<int>{9}));
}

} // namespace
