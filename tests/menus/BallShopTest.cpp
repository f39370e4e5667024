// The ball shop in the main menu scene as it ships: the default skin, buying and
// selecting, level locks and free tries, the shop's reward check, and a purchase cut
// short by a killed game.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "core/PlayerBilgiler.h"
#include "ads/LocalAdNetwork.h"
#include "core/RewardedVideoRequest.h"
#include "core/StoreKeys.h"
#include "core/VideoRequester.h"
#include "core/WarningManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/data/Prefabs.h"
#include "flow/LevelManager.h"
#include "flow/ShippedLevel.h"
#include "menus/BallsShop.h"
#include "menus/BuyButtonBall.h"
#include "menus/GetAdsButton.h"
#include "menus/MainMenuGui.h"
#include "menus/ShopMenu.h"
#include "menus/ballOgeTutucu.h"
#include "player/PlayerAnimatorManager.h"

namespace {

// Skins of the shipped catalogue the cases use, by id.
constexpr int kPellino = 0, kTennis = 1, kWatermelon = 2, kDonut = 5;

class BallShop : public ShippedLevel {
protected:
    void TearDown() override {
        ads::LocalAdNetwork::SetOutcome(ads::VideoOutcome::Screen);
        ShippedLevel::TearDown();
    }

    // The menu with its shop list built (a quarter second after the menu starts).
    BallsShop& OpenMenu() {
        Load(0);
        RealFor(0.5);
        EXPECT_NE(BallsShop::BallShop, nullptr);
        return *BallsShop::BallShop;
    }
    static eng::Store& store() { return eng::Store::Get(); }

    // The menu's own video service, its videos watched to the end or closed at once.
    static void VideosEnd(ads::VideoOutcome outcome) { ads::LocalAdNetwork::SetOutcome(outcome); }

    // Watches a free-try video for skin `id` through its row's video button.
    void FreeTry(BallsShop& shop, int id) {
        GetAdsButton* ads = shop.AdsButtonAt(size_t(shop.IndexOf(id)));
        ASSERT_TRUE(ads && ads->isFreeTry) << "skin " << id << " offers a free try";
        ads->GetFreeTryAndGetCoin();
        // The video loads, plays and is rewarded; the reward check waits for the end of a frame.
        FramesUntil([&] { return eng::Store::Get().GetString(shop.ballList[size_t(shop.IndexOf(id))].ballismi) == keys::isfreetry; }, 12);
        Frames(1);
    }

    static int MenuBallSkin() {
        MainMenuGui* menu = MainMenuGui::mainmen;
        if (!menu || !menu->currentBall) return -1;
        auto* face = menu->currentBall->GetComponent<PlayerAnimatorManager>();
        return face ? face->ballID : -1;
    }
    static bool Shown(const eng::Ref<eng::SceneObject>& o) { return o && o->activeSelf(); }
    static ballOgeTutucu* Row(BallsShop& shop, int id) {
        auto& buy = shop.BuyButonList[size_t(shop.IndexOf(id))];
        return buy ? buy->transform().parent()->gameObject()->GetComponent<ballOgeTutucu>() : nullptr;
    }
};

TEST_F(BallShop, FirstStartOwnsAndSelectsTheDefaultSkin) {
    BallsShop& shop = OpenMenu();
    EXPECT_EQ(store().GetInt(keys::selectedball, -1), kPellino);
    EXPECT_EQ(store().GetString(keys::Pellino), keys::isbuying);
    ASSERT_GE(shop.ballList.size(), 12u);
    BuyButtonBall* buy = shop.BuyButtonAt(0);
    ASSERT_TRUE(buy && buy->selectText && buy->priceText);
    EXPECT_EQ(buy->selectText->text, "SELECT");
    EXPECT_TRUE(buy->selectText->gameObject()->activeSelf());
    EXPECT_FALSE(buy->priceText->gameObject()->activeSelf());
    EXPECT_TRUE(shop.AdsButtonAt(0)->isGetCoin) << "an owned skin's video pays coins";
    EXPECT_EQ(shop.AdsButtonAt(0)->buttonText->text, "+2500");
    EXPECT_TRUE(Shown(Row(shop, kPellino)->selectBallIcon));
    EXPECT_EQ(MenuBallSkin(), kPellino);
}

// The balance exactly at the price pays for the skin; the buy button says so too.
TEST_F(BallShop, ASkinPricedExactlyAtTheBalanceCanBeBought) {
    store().SetInt(keys::Coins, 2000);
    BallsShop& shop = OpenMenu();
    ASSERT_EQ(shop.ballList[kTennis].ballprice, 2000);
    auto* tennis = shop.BuyButonList[kTennis]->GetComponent<eng::Button>();
    auto* melon = shop.BuyButonList[kWatermelon]->GetComponent<eng::Button>();
    EXPECT_TRUE(tennis->interactable);
    EXPECT_FALSE(melon->interactable) << "2,500 is more than the balance";
    RealFor(1.5);  // the shop drops in
    MainMenuGui::mainmen->ShopMenuAc();
    RealFor(1.2);
    Tap(shop.BuyButonList[kTennis].get());
    EXPECT_EQ(PlayerBilgiler::playerbilgisi->Coins, 0);
    EXPECT_EQ(store().GetInt(keys::Coins, -1), 0);
    EXPECT_EQ(store().GetString("Tennis"), keys::isbuying);
    EXPECT_EQ(store().GetInt(keys::selectedball), kTennis);
    Frames(1);  // the old menu ball goes at the end of the frame
    EXPECT_EQ(MenuBallSkin(), kTennis);
    EXPECT_TRUE(shop.AdsButtonAt(kTennis)->isGetCoin);
    EXPECT_TRUE(tennis->interactable) << "an owned skin stays pressable";
    // Nothing left to pay with: the next skin refuses and the selection stays as it is.
    shop.BuyButtonAt(kWatermelon)->BallBuy();
    EXPECT_FALSE(store().HasKey("Watermelon"));
    EXPECT_EQ(store().GetInt(keys::selectedball), kTennis);
    EXPECT_TRUE(shop.ballList[kTennis].ballActive);
}

TEST_F(BallShop, ALevelLockedSkinCanStillBeTriedForFree) {
    VideosEnd(ads::VideoOutcome::Earn);
    BallsShop& shop = OpenMenu();
    size_t donut = size_t(shop.IndexOf(kDonut));
    ASSERT_TRUE(shop.ballList[donut].isLevelRequired);
    ASSERT_GT(shop.ballList[donut].requiredLevel, 1);
    ballOgeTutucu* row = Row(shop, kDonut);
    EXPECT_TRUE(Shown(row->unlocklevelbutton));
    EXPECT_FALSE(Shown(row->buybuton));
    EXPECT_EQ(row->unlocklvltxt->text, "Unlock at level " + std::to_string(shop.ballList[donut].requiredLevel));
    EXPECT_EQ(shop.AdsButtonAt(donut)->buttonText->text, "FREE TRY");

    FreeTry(shop, kDonut);
    EXPECT_EQ(store().GetString("Donut"), keys::isfreetry);
    EXPECT_EQ(store().GetInt(keys::selectedball), kDonut);
    EXPECT_TRUE(shop.AdsButtonAt(donut)->isGetCoin);
    Frames(1);
    EXPECT_EQ(MenuBallSkin(), kDonut) << "the tried skin stands on the menu";
}

TEST_F(BallShop, ANewFreeTryEndsTheOlderOne) {
    VideosEnd(ads::VideoOutcome::Earn);
    BallsShop& shop = OpenMenu();
    FreeTry(shop, kTennis);
    ASSERT_EQ(store().GetString("Tennis"), keys::isfreetry);
    FreeTry(shop, kDonut);
    EXPECT_FALSE(store().HasKey("Tennis"));
    EXPECT_EQ(store().GetString("Donut"), keys::isfreetry);
    EXPECT_EQ(store().GetInt(keys::selectedball), kDonut);
    EXPECT_TRUE(shop.AdsButtonAt(kTennis)->isFreeTry) << "the older skin can be tried again";
    EXPECT_FALSE(shop.ballList[kTennis].ballActive);
}

TEST_F(BallShop, SelectingAnOwnedSkinEndsTheFreeTry) {
    VideosEnd(ads::VideoOutcome::Earn);
    BallsShop& shop = OpenMenu();
    FreeTry(shop, kDonut);
    ASSERT_EQ(store().GetInt(keys::selectedball), kDonut);
    shop.BuyButtonAt(kPellino)->BallBuy();
    EXPECT_FALSE(store().HasKey("Donut"));
    EXPECT_EQ(store().GetInt(keys::selectedball), kPellino);
    ballOgeTutucu* row = Row(shop, kDonut);
    EXPECT_TRUE(Shown(row->unlocklevelbutton)) << "the locked skin is locked again";
    EXPECT_TRUE(shop.AdsButtonAt(size_t(shop.IndexOf(kDonut)))->isFreeTry);
    Frames(1);
    EXPECT_EQ(MenuBallSkin(), kPellino);
}

// Each check grants the first pending kind of 1, 2, 4, 5 and clears the shop's keys.
TEST_F(BallShop, OneRewardPerCheckInItsOrder) {
    struct Case {
        std::vector<RewardKind> pending;
        int coins, health;
        bool freeTry;
    };
    const Case cases[] = {
        {{RewardKind::ShopCoins, RewardKind::MenuHealth, RewardKind::MenuCoins}, 2500, 0, false},
        {{RewardKind::FreeTrySkin, RewardKind::MenuCoins}, 0, 0, true},
        {{RewardKind::MenuHealth, RewardKind::MenuCoins}, 0, 2, false},
        {{RewardKind::MenuCoins}, 1000, 0, false},
        {{}, 0, 0, false},
    };
    BallsShop& shop = OpenMenu();
    ShopMenu* panel = ShopMenu::shop;
    ASSERT_NE(panel, nullptr);
    panel->freeTryBallID = kWatermelon;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pending.size() << " pending, first " << (c.pending.empty() ? 0 : int(c.pending[0])));
        store().DeleteKey("Watermelon");
        int coins = PlayerBilgiler::playerbilgisi->Coins, health = store().GetInt(keys::HealthCount);
        for (RewardKind k : c.pending) store().SetInt(keys::Odul(k), 1);
        panel->isOdul = true;
        Frames(2);
        EXPECT_EQ(PlayerBilgiler::playerbilgisi->Coins - coins, c.coins);
        EXPECT_EQ(store().GetInt(keys::HealthCount) - health, c.health);
        EXPECT_EQ(store().GetString("Watermelon") == keys::isfreetry, c.freeTry);
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(store().GetInt("Odul" + std::to_string(n)), 0) << "Odul" << n;
    }
    (void)shop;
}

// Closed early, or with no video service to ask, a video grants nothing and says so.
TEST_F(BallShop, AVideoNotWatchedToTheEndSaysItWasNotCompleted) {
    VideosEnd(ads::VideoOutcome::Close);
    for (bool withService : {true, false}) {
        SCOPED_TRACE(withService ? "closed early" : "no video service");
        BallsShop& shop = OpenMenu();
        if (!withService) RewardedVideoRequest::ClearHandler();
        ASSERT_NE(WarningManager::warning, nullptr);
        WarningManager::warning->WarningTxt->text = "";
        shop.AdsButtonAt(kTennis)->GetFreeTryAndGetCoin();
        EXPECT_TRUE(FramesUntil([] { return WarningManager::warning->WarningTxt->text == "Rewarded video is not complete."; }, 12));
        EXPECT_FALSE(store().HasKey("Tennis"));
        EXPECT_EQ(store().GetInt(keys::selectedball), kPellino);
        RealFor(2.5);  // the banner goes before the next one can show
    }
}

// Every skin the shop lists is a template the menu and the levels can place, at its id.
TEST_F(BallShop, TheShopTheMenuAndTheLevelsListTheSameSkins) {
    BallsShop& shop = OpenMenu();
    const auto& menuBalls = MainMenuGui::mainmen->Balls;
    ASSERT_EQ(menuBalls.size(), shop.ballList.size());
    const eng::SceneObject* level = eng::Prefabs::Get("prefabs/flow/LevelManager.json");
    ASSERT_NE(level, nullptr);
    auto* manager = level->GetComponent<LevelManager>();
    ASSERT_NE(manager, nullptr);
    const auto& levelBalls = manager->Balls;
    ASSERT_EQ(levelBalls.size(), shop.ballList.size());
    for (size_t i = 0; i < shop.ballList.size(); ++i) {
        const Ball& b = shop.ballList[i];
        EXPECT_EQ(b.ballid, int(i));
        EXPECT_EQ(menuBalls[i].path, b.objectBall.path);
        EXPECT_EQ(levelBalls[i].path, b.objectBall.path);
        const eng::SceneObject* t = eng::Prefabs::Get(b.objectBall.path);
        ASSERT_NE(t, nullptr) << b.objectBall.path;
        auto* face = t->GetComponent<PlayerAnimatorManager>();
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->ballID, int(i)) << b.ballismi;
    }
}

// A game killed inside a purchase, after its coins were taken and before the skin was
// written as owned, never leaves coins spent on a skin it does not own.
TEST_F(BallShop, AKilledPurchaseNeverSpendsCoinsWithoutTheSkin) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("rollivan-shop-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "prefs.db").string();
    constexpr int kRuns = 100;
    int killedMidway = 0;
    for (int run = 0; run < kRuns; ++run) {
        {
            eng::Store fresh(path);
            fresh.DeleteAll();
            fresh.SetInt(keys::Coins, 2600);
        }
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(30);  // a stuck child must not hang the suite
            eng::Store::Open(path);
            BallsShop& shop = OpenMenu();
            BuyButtonBall::betweenCoinsAndOwnership = [] { ::raise(SIGKILL); };
            shop.BuyButtonAt(kTennis)->BallBuy();
            ::_exit(3);  // the purchase ran through without stopping where it should
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "run " << run << ": status " << status;
        ++killedMidway;
        eng::Store after(path);
        bool owned = after.GetString("Tennis") == keys::isbuying;
        int coins = after.GetInt(keys::Coins);
        ASSERT_TRUE((!owned && coins == 2600) || (owned && coins == 600))
            << "run " << run << ": owned " << owned << ", coins " << coins;
        EXPECT_FALSE(owned) << "the kill came before the commit";
    }
    EXPECT_EQ(killedMidway, kRuns);
    fs::remove_all(dir);
}

}  // namespace
