// The arithmetic and text rules of a level's flow, without a scene.
#include <gtest/gtest.h>

#include "flow/LevelRules.h"

using namespace flow;

TEST(CoinCredit, PacksIconsAndSilentCredits) {
    struct Case { int tally, icons, silent; };
    const Case cases[] = {
        {0, 0, 0},     {49, 0, 0},      // below one pack nothing is credited
        {50, 1, 0},    {99, 1, 0},      // the remainder is dropped
        {750, 15, 0},  {800, 16, 0},    // 16 packs is where the cap starts
        {700, 14, 0},  {1000, 20, 0},   // ... but never more icons than packs
        {1250, 25, 0}, {2000, 25, 15},  // beyond 25 packs the rest goes in silently
    };
    for (const Case& c : cases) {
        int packs = CoinPacks(c.tally);
        int icons = CoinIconCount(packs);
        EXPECT_EQ(icons, c.icons) << "tally " << c.tally;
        EXPECT_EQ(packs - icons, c.silent) << "tally " << c.tally;
        EXPECT_EQ(packs * kCoinsPerIcon, c.tally / 50 * 50) << "tally " << c.tally;
    }
    EXPECT_EQ(CoinPacks(-10), 0);
}

TEST(CoinBalanceText, SpaceThenAtLeastTwoDigitsWithThousands) {
    EXPECT_EQ(FormatCoinBalance(0), " 00");
    EXPECT_EQ(FormatCoinBalance(5), " 05");
    EXPECT_EQ(FormatCoinBalance(50), " 50");
    EXPECT_EQ(FormatCoinBalance(700), " 700");
    EXPECT_EQ(FormatCoinBalance(1250), " 1,250");
    EXPECT_EQ(FormatCoinBalance(1000000), " 1,000,000");
    EXPECT_EQ(FormatCoinBalance(-1200), " -1,200");
}

TEST(LevelCaptions, BonusAndBossLevels) {
    EXPECT_EQ(SignboardCaption(20), "LEVEL BONUS");
    EXPECT_EQ(SignboardCaption(21), "LEVEL 21");
    EXPECT_EQ(SignboardCaption(27), "LEVEL 27");  // the signboard has no boss caption
    EXPECT_EQ(LevelLabelCaption(27), "LEVEL BOSS");
    EXPECT_EQ(LevelLabelCaption(10), "LEVEL BONUS");
    EXPECT_EQ(LevelLabelCaption(3), "LEVEL 3");
}

TEST(CountingLabel, SlowsDownNearTheTargetAndLandsOnIt) {
    const float dt = 1.0f / 60.0f;
    int shown = 0, frames = 0;
    std::vector<int> seen;
    while (shown != 100 && frames < 1000) {
        shown = CountStep(shown, 100, dt, 2);
        seen.push_back(shown);
        ++frames;
    }
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ((std::vector<int>(seen.begin(), seen.begin() + 5)), (std::vector<int>{4, 8, 12, 15, 18}));
    EXPECT_EQ(frames, 57);
    EXPECT_EQ(seen[seen.size() - 2] + 1, 100);  // one by one at the end
}

TEST(CountingLabel, CountsDownWithoutSticking) {
    int shown = 10, frames = 0;
    while (shown != 0 && frames < 1000) { shown = CountStep(shown, 0, 1.0f / 60.0f, 2); ++frames; }
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(CountStep(3, 7, 0, 2), 3);  // a frozen frame does not move it
}
