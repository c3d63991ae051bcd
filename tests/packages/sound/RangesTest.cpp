/*
 * Checks the random ranges and the weighted picks that the sound package draws from.
 */
#include "packages/sound/Ranges.h"

#include <gmock/gmock.h>

#include <set>

#include "packages/sound/WeightedRandom.h"

namespace vmag {
namespace {

using WeightedRandom::Item;

TEST(Ranges, FloatsOrderTheirEndsAndIntsDrawBoth) {
    // The ends are sorted to 2 and 5, and the factor is not clamped: 2 + 2 * 3 = 8.
    EXPECT_EQ(RangedFloat(5, 2).GetLerp(2), 8);
    RandomGenerator generator("test");
    std::set<int> drawn;
    // Alternates between a given generator and none, as both must be accepted.
    for (int i = 0; i < 100; ++i) drawn.insert(RangedInt{1, 3}.GetRandomValue(i % 2 ? &generator : nullptr));
    EXPECT_THAT(drawn, testing::ElementsAre(1, 2, 3));
    EXPECT_EQ((RangedVector3{{1, 2, 3}, {1, 2, 3}}.GetRandomValue()), Vec3(1, 2, 3));
}

TEST(WeightedRandom, PicksByWeightUpToTheVeryTopOfTheRange) {
    const std::vector<Item> items{{1}, {3}, {0}};
    Random::Seed(1);
    int second = 0;
    for (int i = 0; i < 1000; ++i) second += WeightedRandom::GetRandomValue(items) == &items[1];
    // Weight 3 out of a total of 4 gives about 750 of 1000 picks.
    EXPECT_NEAR(second, 750, 50);
    // At the full total of 4 the pick must stay on the last item with weight, not run on to the
    // weightless third.
    EXPECT_EQ(WeightedRandom::ItemAt(items, 4), &items[1]);
    EXPECT_EQ(WeightedRandom::GetRandomValue(std::vector<Item>{{0}, {0}}), nullptr);
}

TEST(WeightedRandom, ASeedRepeatsItsPickAndLeavesPlayAlone) {
    const std::vector<Item> items(100);
    Random::Seed(1);
    const float undisturbed = Random::Fraction();
    Random::Seed(1);
    EXPECT_EQ(WeightedRandom::GetRandomValue(items, 7), WeightedRandom::GetRandomValue(items, 7));
    // The seeded picks must not advance the shared random state, so the next fraction is the same
    // as without them.
    EXPECT_EQ(Random::Fraction(), undisturbed);
}

}  // namespace
}  // namespace vmag
