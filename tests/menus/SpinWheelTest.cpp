// The reward wheel on the shipped menu: 45° slices, 5 s and 10 s spins that stop on a whole
// slice which the pointer's contacts agree with, every slice's prize (the losing one only
// sounds), the free first spin with no video service, a video spin through the ad service,
// at most five ticks at once, and the wheel's data file.
#include <set>
#include <string>

#include "ads/LocalAdNetwork.h"
#include "core/PlayerBilgiler.h"
#include "core/RewardedVideoRequest.h"
#include "core/StoreKeys.h"
#include "core/WarningManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/data/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/ShippedLevel.h"
#include "menus/ChunkSlice.h"
#include "menus/PointCollider.h"
#include "menus/ShopMenu.h"
#include "menus/SpinWheel.h"
#include "menus/SpinWheelSetup.h"
#include "menus/UIManager.h"

namespace {

// Loads the shipped menu, turns its wheel through the real components and checks angle, prize,
// sound, buttons and store afterwards. The fixture's tests call OpenMenu first to fill `wheel` and
// `ui`; most then fix the random draws with SeedSpinTo, call StartSpin and run frames until
// `spinning` drops. The key below carries the spin state between menu visits: while it is missing
// the free spin is open, and 0 means it has been used. The last two tests need no scene and read
// the wheel's setup data directly.
const std::string kSpinKey = keys::Odul(RewardKind::WheelSpin);

class ShippedWheel : public ShippedLevel {
protected:
    void SetUp() override {
        ShippedLevel::SetUp();
        SpinWheelSetup::Reset();
    }
    void TearDown() override {
        // The outcome is set statically and would outlast the test that chose Earn or Close, so it
        // is put back here.
        ads::LocalAdNetwork::SetOutcome(ads::VideoOutcome::Screen);
        ShippedLevel::TearDown();
    }

    // The menu, its entrance played, with the wheel and its gift screen.
    void OpenMenu() {
        Load(0);
        // Both pointers are taken from the menu just loaded, so a test that loads the scene again
        // has to fetch them again before using them.
        wheel = SpinWheel::Instance();
        ui = UIManager::Instance();
        ASSERT_TRUE(wheel && ui);
        RealFor(1.5);
    }
    // Seeds the game's draws so that the next spin runs `lengthFactor` × 5 s and stops at `slot`.
    static void SeedSpinTo(int slot, int lengthFactor) {
        // Previews each seed's first two draws, the length from 1 to 2 and then the slot from 0 to
        // 7. The wheel has to draw in this same order with nothing drawn in between, or the forced
        // slot comes out wrong. With 16 possible pairs a fitting seed should turn up early.
        for (uint32_t seed = 1; seed < 10000; ++seed) {
            eng::Random::SetSeed(seed);
            eng::RandomStream next = eng::Random::Stream();
            if (next.Range(1, 3) == lengthFactor && next.Range(0, 8) == slot) {
                // Seeding again rewinds the game's draws to the start, so the spin gets the very
                // numbers just previewed.
                eng::Random::SetSeed(seed);
                return;
            }
        }
        FAIL() << "no seed spins to slot " << slot;
    }
    // Runs frames until the wheel stands still; the seconds it turned.
    double SpinToTheEnd() {
        int frames = 0;
        // The limit of 720 frames is 12 s, above the longest spin of 10 s, so a wheel that never
        // stops fails the test instead of hanging it.
        while (wheel->spinning && frames < 60 * 12) {
            Frames(1);
            ++frames;
        }
        return frames / 60.0;
    }
    int Coins() const { return PlayerBilgiler::playerbilgisi ? PlayerBilgiler::playerbilgisi->Coins : -1; }
    int Health() const { return eng::Store::Get().GetInt(keys::HealthCount); }
    static int Playing(const std::string& clip) {
        int n = 0;
        // Adds one for each source playing the clip, so the same sound on three sources counts 3.
        for (const auto& s : eng::AudioSystem::Get().Playing()) n += s.clip == clip;
        return n;
    }
    eng::SceneObject* Gift(const std::string& path) { return At("Canvas/GiftScreen/" + path); }

    SpinWheel* wheel = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(ShippedWheel, SlicesAre45DegreesAndSpinsRunFiveOrTenSecondsToAWholeSlice) {
    OpenMenu();
    EXPECT_EQ(wheel->anglePerItem, 45);
    ASSERT_EQ(wheel->chunkSlices.size(), 8u);
    // Slice i sits at -45° × i, so a wheel stopped at 45° × i plus whole turns brings that slice
    // back to angle 0: for slice 7, -315 + 315.
    for (size_t i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(wheel->chunkSlices[i]->transform()->localRotation(), -45.0f * i);

    const int turns = SpinWheelSetup::Instance().speed;
    ASSERT_GE(turns, 1);
    // Both lengths and both ends of the slot range are covered. {7, 2} has to last 10 s and end at
    // 315° plus 720° for each unit of `speed`, since the number of turns grows with the length.
    struct Case { int slot, length; } cases[] = {{2, 1}, {7, 2}, {0, 1}, {5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + ", length " + std::to_string(c.length));
        SeedSpinTo(c.slot, c.length);
        wheel->StartSpin();
        ASSERT_TRUE(wheel->spinning);
        Frames(30);
        // Another seed makes a second start that was let through show up, most likely as a
        // different length or stopping angle.
        eng::Random::SetSeed(999);  // a second start while it turns changes nothing
        wheel->StartSpin();
        // The 0.5 s are the 30 frames already run before the second start; the tolerance is two
        // frames.
        double seconds = 0.5 + SpinToTheEnd();
        EXPECT_NEAR(seconds, 5.0 * c.length, 2.0 / 60);
        // The angle is not wrapped to 360 and holds nothing of the case before, so a spin has to
        // count from 0 and not from where the last one stopped.
        EXPECT_FLOAT_EQ(wheel->transform()->rotation(), 45.0f * c.slot + 360.0f * turns * c.length);
        // Contacts change only in physics steps of 20 ms. Two frames are 33 ms, so at least one
        // step sees the wheel at rest before the slice is read.
        Frames(2);
        EXPECT_EQ(wheel->SelectedReward(), c.slot) << "the pointer's contacts name the slice the angle says";
        SpinWheel::Instance()->RewardedScreenClose();
        RealFor(0.5);
    }
}

// Every slice pays what its type says, from its type's own slot; the losing slice only sounds.
TEST_F(ShippedWheel, EachSlicePaysItsPrizeAtOnceAndTheLosingSliceOnlySounds) {
    OpenMenu();
    ASSERT_NE(ShopMenu::shop, nullptr) << "the prizes sound with the shop's clips";
    // These point into the shop's own strings, so they hold only as long as this menu stays
    // loaded.
    const char* kCoinSound = ShopMenu::shop->CoinClip.path.c_str();
    const char* kHealthSound = ShopMenu::shop->OlumluSes.path.c_str();
    // In slot order, with the expected change in coins and health. Slots 0 and 7 pay the same;
    // slot 3 pays nothing, and its null text picks the losing branch below.
    struct Prize { int coins, health; const char* text; const char* clip; } prizes[8] = {
        {1000, 0, "Congratulations! You have won +1.000 Coin.", kCoinSound},
        {0, 10, "This is awesome! You have gained +10 Health.", kHealthSound},
        {2500, 0, "Super! You have won +2.500 Coin.", kCoinSound},
        {0, 0, nullptr, "audio/lose.wav"},
        {0, 2, "Congratulations! You have gained +2 Health.", kHealthSound},
        {0, 5, "Excellent! You have gained +5 Health!", kHealthSound},
        {5000, 0, "Excellent! You have won +5.000 Coin.", kCoinSound},
        {1000, 0, "Congratulations! You have won +1.000 Coin.", kCoinSound},
    };
    eng::SceneObject* screen = wheel->RewardedScreen.get();
    ASSERT_TRUE(screen && wheel->RewardTxt);
    for (int slot = 0; slot < 8; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const Prize& p = prizes[slot];
        // Cleared so that a message left by the slot before cannot pass for this one; slot 3 would
        // otherwise still show slot 2's text.
        wheel->RewardTxt->text = "";
        // Read anew for each slot because the prizes add up over the loop.
        int coins = Coins(), health = Health();
        ui->spinBtnPaid->interactable = false;  // as the reward check leaves it
        SeedSpinTo(slot, 1);
        wheel->StartSpin();
        while (wheel->spinning) Frames(1);
        // Checked in the frame the wheel stops, before any wait for the reward screen: the prize
        // must not depend on that screen being shown or closed.
        EXPECT_EQ(Coins() - coins, p.coins);
        EXPECT_EQ(Health() - health, p.health);
        EXPECT_EQ(Playing(p.clip), 1);
        EXPECT_TRUE(ui->spinBtnPaid->interactable) << "the spin button works again";
        RealFor(1.1);
        if (p.text) {
            EXPECT_EQ(wheel->RewardTxt->text, p.text);
            // The screen rests at y 32 when it is down and waits at 1700 when it is not.
            EXPECT_FLOAT_EQ(screen->transform().localPosition().y, 32);
        } else {
            EXPECT_EQ(wheel->RewardTxt->text, "") << "no text for a losing slice";
            EXPECT_FLOAT_EQ(screen->transform().localPosition().y, 1700) << "no reward screen";
            EXPECT_EQ(Playing(kCoinSound) + Playing(kHealthSound), 0);
        }
        wheel->RewardedScreenClose();
        RealFor(0.5);
    }
}

TEST_F(ShippedWheel, TheFirstSpinIsFreeWithoutAnyVideoService) {
    if (eng::SceneObject* service = scene().Find("AdsManager")) eng::Destroy(service);
    OpenMenu();
    // The service object is removed before the menu loads and the handler cleared after it, so
    // nothing is left to answer a video request.
    RewardedVideoRequest::ClearHandler();
    ASSERT_FALSE(eng::Store::Get().HasKey(kSpinKey));
    eng::SceneObject* free = Gift("FreeSpinButton");
    eng::SceneObject* paid = Gift("SpinButton");
    ASSERT_TRUE(free && paid);
    EXPECT_TRUE(free->activeSelf());
    EXPECT_FALSE(paid->activeSelf());
    EXPECT_FALSE(Gift("WheelArea/HubButton")->activeSelf());

    Tap(At("Canvas/SpinWheelButton"));
    RealFor(1.2);  // the gift screen drops in
    EXPECT_FLOAT_EQ(At("Canvas/GiftScreen")->transform().localPosition().y, 32);
    int coins = Coins(), health = Health();
    Tap(free);
    Frames(1);
    EXPECT_TRUE(wheel->spinning);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(eng::Store::Get().GetInt(kSpinKey, -1), 0) << "the free spin is used";
    EXPECT_TRUE(paid->activeSelf()) << "later spins are video spins";
    EXPECT_FALSE(free->activeSelf());
    EXPECT_FALSE(ui->spinBtnPaid->interactable);
    SpinToTheEnd();
    EXPECT_TRUE(ui->spinBtnPaid->interactable);
    // This spin is not seeded, so any slot may come up; slot 3 is the one that leaves coins and
    // health unchanged.
    EXPECT_TRUE(Coins() > coins || Health() > health || wheel->SelectedReward() == 3) << "a prize or the losing slice";

    // No service, no video: the wheel stays and the player is told.
    RealFor(1.2);
    // Only a prize brings the reward screen down, to 32, and then it has to be closed before the
    // next tap. After the losing slice it is still at 1700 and there is nothing to press.
    if (wheel->RewardedScreen->transform().localPosition().y < 100) Tap(Gift("RewardScreen/Panel/OK"));
    RealFor(0.6);
    Tap(paid);
    Frames(2);
    EXPECT_FALSE(wheel->spinning);
    ASSERT_TRUE(WarningManager::warning && WarningManager::warning->WarningTxt);
    EXPECT_EQ(WarningManager::warning->WarningTxt->text, "Rewarded video is not complete.");

    // The next visit of the menu starts with the video spins.
    Load(0);
    // Gift looks the buttons up in the newly loaded scene, while the used free spin is remembered
    // by the store.
    EXPECT_FALSE(Gift("FreeSpinButton")->activeSelf());
    EXPECT_TRUE(Gift("SpinButton")->activeSelf());
}

// The ad service raises the wheel's own flag, found by the wheel's role; an early close spins nothing.
TEST_F(ShippedWheel, AnEarnedVideoSpinsTheWheelAndAClosedOneDoesNot) {
    for (auto outcome : {ads::VideoOutcome::Earn, ads::VideoOutcome::Close}) {
        bool earn = outcome == ads::VideoOutcome::Earn;
        SCOPED_TRACE(earn ? "earned" : "closed");
        ads::LocalAdNetwork::SetOutcome(outcome);
        // Has to be stored before the menu opens, because the menu chooses between the free and
        // the video button as it loads.
        eng::Store::Get().SetInt(kSpinKey, 0);  // the free spin was used long ago
        OpenMenu();
        ASSERT_EQ(VideoRequester::Find(VideoRequesterRole::Wheel), ui);
        Tap(At("Canvas/SpinWheelButton"));
        RealFor(1.2);
        Tap(Gift("SpinButton"));
        // After an early close the wait has to run out with the wheel still standing.
        bool spun = FramesUntil([&] { return wheel->spinning; }, 3);
        EXPECT_EQ(spun, earn);
        EXPECT_EQ(eng::Store::Get().GetInt(kSpinKey), 0) << "nothing stays pending";
        SpinToTheEnd();
    }
}

TEST_F(ShippedWheel, AtMostFiveTicksSoundAtOnce) {
    OpenMenu();
    std::vector<PointCollider*> pegs = At("Canvas/GiftScreen")->GetComponentsInChildren<PointCollider>();
    // One peg for each of the five tick sources and one more that finds none free.
    ASSERT_GE(pegs.size(), 6u);
    const std::string tick = wheel->pointHitSound.path;
    ASSERT_EQ(Playing(tick), 0);
    // No frame runs between the six hits, so no tick can end and free its source.
    for (int i = 0; i < 6; ++i) wheel->HitStart(pegs[size_t(i)]->pointSprite.get());
    EXPECT_EQ(Playing(tick), SpinWheel::kTickSources) << "the sixth contact is silent";
    EXPECT_EQ(pegs[5]->pointSprite->sprite, wheel->pointSp[1]) << "but its peg lights";
    wheel->HitEnd(pegs[5]->pointSprite.get());
    EXPECT_EQ(pegs[5]->pointSprite->sprite, wheel->pointSp[0]);
    Frames(6);  // the ticks are short
    EXPECT_EQ(Playing(tick), 0);
    // Once the earlier ticks have ended, a new contact sounds again.
    wheel->HitStart(pegs[0]->pointSprite.get());
    EXPECT_EQ(Playing(tick), 1);
}

// A spin of the real wheel: the pointer ticks the pegs it passes (24 a turn; at the fastest
// the 50 Hz physics steps over some), on the five sources in turn.
TEST_F(ShippedWheel, ThePointerTicksPegsAsTheWheelTurns) {
    OpenMenu();
    SeedSpinTo(4, 1);
    wheel->StartSpin();
    std::set<const void*> sources;
    int ticks = 0;
    while (wheel->spinning) {
        Frames(1);
        for (const auto& s : eng::AudioSystem::Get().Playing())
            if (s.clip == wheel->pointHitSound.path) {
                sources.insert(s.source);
                // A tick is counted only while its play time is under half a frame, about 0.008 s.
                // One frame later it stands at about 0.017 s, so no tick is counted twice.
                ticks += s.time < 0.5 / 60;  // started this frame
            }
    }
    const int turns = SpinWheelSetup::Instance().speed;
    EXPECT_GE(ticks, 24) << "at least a turn's worth of pegs";
    // 24 pegs a turn are 15° apart, and slot 4 lies 180° past the whole turns, which adds 12 pegs.
    // With four turns the limit would be 96 + 12 = 108.
    EXPECT_LE(ticks, 24 * turns + 12) << "never more ticks than pegs passed";
    EXPECT_LE(sources.size(), size_t(SpinWheel::kTickSources));
}

// ---- the data file ------------------------------------------------------------------------

TEST(SpinWheelSetupFile, TheShippedWheelHoldsTheSixPrizesItsMessagesName) {
    SpinWheelSetup setup = SpinWheelSetup::Parse(eng::Assets::ReadText("data/FortuneWheelSetup.json"), "shipped");
    // The win messages spell these amounts out, as in "+2.500 Coin", so an amount and its message
    // have to change together.
    EXPECT_EQ(setup.AmountFor(RewardType::Coin1), 1000);
    EXPECT_EQ(setup.AmountFor(RewardType::Coin2), 2500);
    EXPECT_EQ(setup.AmountFor(RewardType::Coin3), 5000);
    EXPECT_EQ(setup.AmountFor(RewardType::Health2), 2);
    EXPECT_EQ(setup.AmountFor(RewardType::Health5), 5);
    EXPECT_EQ(setup.AmountFor(RewardType::Health10), 10);
    for (const RewardItem& item : setup.rewarItem) EXPECT_TRUE(eng::Assets::Exists(item.rewardSprite.path)) << item.rewardSprite.path;
}

TEST(SpinWheelSetupFile, BadFilesAreRefusedByNameAndAMissingOneGivesEightEmptySlices) {
    std::string item = R"({"rewardSprite": "art/ui/coin.svg", "rewardQuantity": 1000, "rewardType": "Coin1"})";
    auto with = [&](const std::string& list) { return R"({"speed": 4, "rewarItem": [)" + list + "]}"; };
    // Seven good items, so that an item appended by a case is the eighth and is reported as
    // rewarItem[7].
    std::string seven = item;
    for (int i = 0; i < 6; ++i) seven += "," + item;
    // Each text breaks one rule and is otherwise sound: the bare seven fail on the count, 2000
    // clashes with the 1000 of Coin1, and the zero speed comes with a full list of eight.
    struct Case { std::string text, mentions; } cases[] = {
        {"[1, 2]", "not a wheel setup"},
        {with(seven), "exactly 8"},
        {with(seven + R"(, {"rewardType": "Coin9"})"), "rewarItem[7]: \"rewardType\" must be one of"},
        {with(seven + R"(, {"rewardType": "Coin1", "rewardQuantity": 2000})"), "rewarItem[7] shows +2000"},
        {with(seven + R"(, {"rewardQuantity": -5})"), "must not be negative"},
        {R"({"speed": 0, "rewarItem": [)" + seven + "," + item + "]}", "\"speed\""},
    };
    for (const Case& c : cases) {
        try {
            SpinWheelSetup::Parse(c.text, "data/Wheel.json");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const eng::DataError& e) {
            EXPECT_NE(std::string(e.what()).find("data/Wheel.json: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    // Unlike a bad file, a missing one does not throw, and code that indexes eight slices still
    // finds them.
    SpinWheelSetup empty = SpinWheelSetup::Load("NoSuchWheelSetup");
    ASSERT_EQ(empty.rewarItem.size(), 8u);
    for (const RewardItem& i : empty.rewarItem) EXPECT_TRUE(i.rewardSprite.empty() && i.rewardQuantity == 0);
}

}  // namespace
