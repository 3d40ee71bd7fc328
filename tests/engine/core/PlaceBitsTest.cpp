/*
 * Checks a growing set of bit places by walking it with Next, which returns the first set place at
 * or after its argument, or SIZE_MAX when none is left. One test carries a single set through
 * setting, clearing, filtering and trimming, so later expectations depend on earlier steps.
 */
#include "engine/core/PlaceBits.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <vector>

using engine::PlaceBits;

namespace {

std::vector<std::size_t> Walk(const PlaceBits& bits, PlaceBits::Filter filter = {nullptr, false}) {
    std::vector<std::size_t> out;
    for (std::size_t i = bits.Next(0, filter); i != SIZE_MAX; i = bits.Next(i + 1, filter)) out.push_back(i);
    return out;
}

// Places across word and summary-word edges (64 and 4,096 places), set, cleared, masked and trimmed.
TEST(PlaceBits, AWalkMeetsExactlyTheSetPlacesInOrder) {
    const std::vector<std::size_t> places = {0, 1, 63, 64, 127, 4095, 4096, 4097, 9000, 70000};
    PlaceBits bits;
    for (std::size_t p : places) bits.Set(p);
    EXPECT_EQ(Walk(bits), places);
    EXPECT_EQ(bits.Next(65), 127u);
    EXPECT_EQ(bits.Next(4098), 9000u);
    EXPECT_EQ(bits.Next(70001), SIZE_MAX);

    for (std::size_t p : {63u, 64u, 4096u, 9000u}) bits.Clear(p);
    EXPECT_EQ(Walk(bits), (std::vector<std::size_t>{0, 1, 127, 4095, 4097, 70000}));
    bits.Clear(123456);  // beyond the end: nothing to do
    EXPECT_FALSE(bits.Test(64));
    EXPECT_TRUE(bits.Test(4097));

    PlaceBits mask;
    for (std::size_t p : {1u, 4097u, 5000u}) mask.Set(p);
    // With false the filter drops places found in the mask, with true it keeps only those. Place
    // 5000 is in the mask alone and appears in neither walk.
    EXPECT_EQ(Walk(bits, {&mask, false}), (std::vector<std::size_t>{0, 127, 4095, 70000}));
    EXPECT_EQ(Walk(bits, {&mask, true}), (std::vector<std::size_t>{1, 4097}));

    bits.Assign(2, true);
    bits.Assign(0, false);
    // Trim drops places from its argument upward, so 4097 itself goes.
    bits.Trim(4097);
    EXPECT_EQ(Walk(bits), (std::vector<std::size_t>{1, 2, 127, 4095}));
    bits.Trim(0);
    EXPECT_EQ(bits.Next(0), SIZE_MAX);
}

}  // namespace
