// Progress kept in the store: first run, level raising, skipping, coins.
#include <gtest/gtest.h>

#include "core/PlayerBilgiler.h"
#include "core/SceneLoadRequest.h"
#include "core/StoreKeys.h"
#include "core/StoredValues.h"

#include <climits>
#include "engine/data/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Store.h"

using namespace eng;

// Runs the PlayerBilgiler component against an in-memory Store and a small fixture build, checking
// its public fields as well as the keys it writes. Load switches scene, runs one frame so the
// component can wake and read the store, then returns the static playerbilgisi pointer. Tests that
// need saved values write them to the Store before calling Load. Requests for another scene land
// in the requested list through the handler, so SkipLevel can be checked without leaving the
// current scene.
class PlayerBilgilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().ResetWorld();
        Store::Open("");  // in memory
        Assets::SetRoot(std::string(ROLLIVAN_FIXTURE_DIR) + "/mini");  // menu + levels 1 and 2
        // The handler captures this fixture, so TearDown has to clear it before the fixture is
        // destroyed.
        SceneLoadRequest::SetHandler([this](int i) { requested.push_back(i); });
    }
    void TearDown() override {
        SceneLoadRequest::ClearHandler();
        Engine::Get().ResetWorld();
    }
    PlayerBilgiler* Load(int index) {
        SceneManager::LoadSceneNow(index);
        Engine::Get().Frame(1.0 / 60);
        return PlayerBilgiler::playerbilgisi;
    }
    std::vector<int> requested;
};

TEST_F(PlayerBilgilerTest, FirstRunWritesLevelOneAndLaterRunsReadTheStore) {
    ASSERT_FALSE(Store::Get().HasKey(keys::currentLevel));
    PlayerBilgiler* p = Load(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Store::Get().GetInt(keys::currentLevel), 1);
    EXPECT_EQ(p->currentLevel, 1);

    Store::Get().SetInt(keys::currentLevel, 2);
    Store::Get().SetInt(keys::Coins, 120);
    Store::Get().SetInt(keys::Stars, 7);
    // The store was changed directly, so a new Load is needed for the fields to pick it up, and p
    // is taken again.
    p = Load(1);
    EXPECT_EQ(p->currentLevel, 2);
    EXPECT_EQ(p->Coins, 120);
    EXPECT_EQ(p->TotalStars, 7);
    EXPECT_EQ(p->bolumdetoplanancoin, 0);
}

TEST_F(PlayerBilgilerTest, LevelAtamasiYapOnlyRaises) {
    Store::Get().SetInt(keys::currentLevel, 7);
    PlayerBilgiler* p = Load(0);
    p->LevelAtamasiYap(5);
    EXPECT_EQ(Store::Get().GetInt(keys::currentLevel), 7);
    // Changed behind the object's back: 5 is accepted over 4, so the call cannot be comparing with
    // the 7 that was stored at load time.
    Store::Get().SetInt(keys::currentLevel, 4);
    p->LevelAtamasiYap(5);
    EXPECT_EQ(Store::Get().GetInt(keys::currentLevel), 5);
    EXPECT_EQ(p->currentLevel, 5);
}

TEST_F(PlayerBilgilerTest, CoinsCanGoNegativeAndAreWrittenThrough) {
    PlayerBilgiler* p = Load(0);
    p->CoinsEkle(100);
    EXPECT_TRUE(p->CoinsTalep(100));
    // CoinsTalep just asks: the balance is still 100 afterwards, which is why taking 250 gives
    // -150.
    EXPECT_FALSE(p->CoinsTalep(101));
    p->CoinsAzalt(250);
    EXPECT_EQ(p->currentCoin(), -150);
    EXPECT_EQ(Store::Get().GetInt(keys::Coins), -150);
    p->StarEkle(3);
    EXPECT_EQ(Store::Get().GetInt(keys::Stars), 3);
    // Written after the load, so reaching 4 shows that HealthEkle adds to the stored count.
    Store::Get().SetInt(keys::HealthCount, 2);
    p->HealthEkle(2);
    EXPECT_EQ(Store::Get().GetInt(keys::HealthCount), 4);
}

TEST_F(PlayerBilgilerTest, SkipLevelLoadsTheNextLevelAndDoesNothingInTheMenuAtTheLast) {
    // The menu plus two levels, which makes level 2 the last one for SkipLevel.
    ASSERT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    PlayerBilgiler* p = Load(0);
    p->SkipLevel();  // from level 1 to 2
    EXPECT_EQ(requested, std::vector<int>{2});
    EXPECT_EQ(Store::Get().GetInt(keys::currentLevel), 2);
    p->SkipLevel();  // level 2 is the last one; the menu does nothing
    EXPECT_EQ(requested, std::vector<int>{2});
    EXPECT_EQ(p->currentLevel, 2);
}

// An edited or damaged save cannot stall the game: each stored number is read inside its range
// (the mini build has three scenes, so levels run 1..3) and counters stop at the int limit.
TEST_F(PlayerBilgilerTest, StoredNumbersAreReadInsideTheirRanges) {
    struct Case {
        int currentLevel, coins, stars;
        int wantLevel, wantCoins, wantStars;
    };
    for (Case c : {Case{-3, -5, -1, 1, 0, 0}, Case{0, 10, 2, 1, 10, 2}, Case{999, INT_MAX, INT_MAX, 3, INT_MAX, INT_MAX},
                   Case{INT_MIN, INT_MIN, INT_MIN, 1, 0, 0}, Case{2, 7, 3, 2, 7, 3}}) {
        SCOPED_TRACE(c.currentLevel);
        Store::Get().SetInt(keys::currentLevel, c.currentLevel);
        Store::Get().SetInt(keys::Coins, c.coins);
        Store::Get().SetInt(keys::Stars, c.stars);
        PlayerBilgiler* p = Load(1);
        EXPECT_EQ(p->currentLevel, c.wantLevel);
        EXPECT_EQ(p->Coins, c.wantCoins);
        EXPECT_EQ(p->TotalStars, c.wantStars);
    }
}

TEST_F(PlayerBilgilerTest, CountersStopAtTheIntLimitInsteadOfWrapping) {
    Store::Get().SetInt(keys::Coins, INT_MAX - 10);
    Store::Get().SetInt(keys::Stars, INT_MAX);
    Store::Get().SetInt(keys::HealthCount, INT_MAX);
    PlayerBilgiler* p = Load(1);
    // Starts 10 below the limit, so a plain sum would pass it by 90.
    p->CoinsEkle(100);
    p->StarEkle(3);
    p->HealthEkle(1);
    EXPECT_EQ(Store::Get().GetInt(keys::Coins), INT_MAX);
    EXPECT_EQ(Store::Get().GetInt(keys::Stars), INT_MAX);
    EXPECT_EQ(Store::Get().GetInt(keys::HealthCount), INT_MAX);
    Store::Get().SetInt(keys::Coins, INT_MIN + 5);
    p = Load(1);
    EXPECT_EQ(p->Coins, 0) << "a negative stored balance reads as 0";
    // From 0 the first call reaches INT_MIN + 1; the second would go far below and has to stop at
    // INT_MIN.
    p->CoinsAzalt(INT_MAX);
    p->CoinsAzalt(INT_MAX);  // the shop checks the balance first; even unchecked it does not wrap
    EXPECT_EQ(p->Coins, INT_MIN);
    EXPECT_EQ(stored::AddCount(INT_MAX, 1), INT_MAX);
    // AddCount has a floor of 0, so 3 - 10 gives 0, whereas AddSaturating lets a value go negative
    // down to INT_MIN.
    EXPECT_EQ(stored::AddCount(3, -10), 0);
    EXPECT_EQ(stored::AddSaturating(INT_MIN, -1), INT_MIN);
}
