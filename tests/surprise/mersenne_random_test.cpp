/*
 * Pins the generator to fixed numbers for key 42, so that a change in seeding, in how doubles are
 * built or in range rejection shows up at once.
 */
#include "surprise/mersenne_random.h"

#include <gmock/gmock.h>

#include <random>

namespace {

TEST(MersenneRandomTest, KeyFortyTwoGivesTheReferenceSequence)
{
    MersenneRandom raw{42};
    EXPECT_EQ(raw.next_u32(), 2746317213u);
    EXPECT_EQ(raw.next_u32(), 478163327u);
    EXPECT_EQ(raw.next_u32(), 107420369u);

    MersenneRandom doubles{42};
    // A double uses up two outputs: the first is about 2746317213 / 2^32 = 0.63943, and the second
    // starts from the third output, 107420369 / 2^32 = 0.02501.
    EXPECT_EQ(doubles.random(), 0.6394267984578837);
    EXPECT_EQ(doubles.random(), 0.025010755222666936);
    EXPECT_EQ(doubles.random(), 0.27502931836911926);
}

TEST(MersenneRandomTest, SeedingIsNotTheSingleWordOne)
{
    MersenneRandom by_array{42};
    std::mt19937 by_word(42);
    EXPECT_NE(by_array.next_u32(), by_word());
}

TEST(MersenneRandomTest, BelowRejectsValuesOutOfRangeAndDrawsAgain)
{
    // Top three bits of each output, redrawn while they read 7: the 13th
    // output reads 7, so the 13th draw takes the 14th output's 4.
    MersenneRandom rng{42};
    std::vector<int> drawn;
    for (int i = 0; i < 14; ++i)
        drawn.push_back(rng.below(7));
    EXPECT_THAT(drawn, ::testing::ElementsAre(5, 0, 0, 5, 2, 1, 1, 1, 5, 0, 5, 5, 4, 0));
}

TEST(MersenneRandomTest, UniformScalesOneDouble)
{
    MersenneRandom a{42};
    // Equal keys give equal sequences, so b supplies the very double that a scales, here to about
    // 191.73.
    MersenneRandom b{42};
    EXPECT_EQ(a.uniform(115.0, 235.0), 115.0 + (235.0 - 115.0) * b.random());
}

} // namespace
