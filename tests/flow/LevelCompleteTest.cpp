// The exit door and the completion panel: who may enter, the coin credit, the level
// raise and the star slots.
#include <unistd.h>

#include <filesystem>

#include "FlowWorld.h"
#include "core/PlayerBilgiler.h"
#include "core/StoreKeys.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "flow/LevelComplete.h"
#include "flow/LevelManager.h"
#include "flow/LevelRules.h"
#include "objects/SwitchBlock.h"

using eng::SceneObject;
using eng::Store;

namespace {

// Checks what the exit door does when the ball arrives and what its completion panel writes to the
// store. Build sets up a level with a player record, a level manager and the real door template;
// RunPanel then starts the panel directly, without a ball, and steps frames while the coins fly.
// The fixture's pointers belong to the current world, so a test that resets the world has to call
// Build again before it uses them.
class CompleteTest : public FlowWorld {
protected:
    void Build(int buildIndex, int tally, int balance) {
        scene().buildIndex = buildIndex;
        // The scene index and the balance are set before any component exists, so that the first
        // frame already sees them.
        Store::Get().SetInt(keys::Coins, balance);
        info = scene().CreateObject("PlayerBilgiler")->AddComponent<PlayerBilgiler>();
        manager = scene().CreateObject("LevelManager")->AddComponent<LevelManager>();
        SceneObject* doorObject = scene().Instantiate("prefabs/flow/ExitDoor.json", {20, 0, 0});
        door = doorObject->GetComponent<LevelComplete>();
        Frames(1);
        // Set after the first frame, so nothing the components do when they start can overwrite
        // the tally.
        info->bolumdetoplanancoin = tally;
        coinLayer = door->CoinParent.get();
    }
    // Plays the whole panel sequence, noting the most coin icons seen at once.
    int RunPanel(double seconds = 12) {
        door->CompletePanelAc();
        int most = 0;
        double end = eng::Time::time() + seconds;
        // Looks after every frame because the icons come and go. The result is the peak, not the
        // total, so it equals the number of packs only while all icons are in the air together.
        while (eng::Time::time() < end) {
            Frames(1);
            most = std::max(most, coinLayer->transform().childCount() - 2);  // the counter and the spawn point
        }
        return most;
    }
    PlayerBilgiler* info = nullptr;
    LevelManager* manager = nullptr;
    LevelComplete* door = nullptr;
    SceneObject* coinLayer = nullptr;
};

TEST_F(CompleteTest, CoinsFlyInPacksOfFiftyAndTheRestIsCreditedSilently) {
    struct Case { int tally, icons, credit; };
    // One icon stands for 50 coins, up to 25 icons: 700 / 50 gives 14, and 2000 / 50 would give 40
    // but shows 25 and still credits all 2000. Coins short of a full pack are not paid, so 1030
    // credits 1000 and 49 credits nothing.
    const Case cases[] = {{49, 0, 0}, {700, 14, 700}, {2000, 25, 2000}, {1030, 20, 1000}};
    for (const Case& c : cases) {
        eng::Engine::Get().ResetWorld();
        Store::Open("");
        Build(3, c.tally, 100);
        EXPECT_EQ(RunPanel(), c.icons) << "tally " << c.tally;
        EXPECT_EQ(Store::Get().GetInt(keys::Coins), 100 + c.credit) << "tally " << c.tally;
        EXPECT_EQ(door->CoinTXT->text, flow::FormatCoinBalance(100 + c.credit)) << "tally " << c.tally;
        EXPECT_EQ(coinLayer->transform().childCount(), 2) << "the icons are gone at the end";
        // Holds for the tally of 49 too: a level with nothing to credit still counts as completed.
        EXPECT_TRUE(RunReport::Get().completed);
    }
}

TEST_F(CompleteTest, TheLevelReachedOnlyRises) {
    struct Case { int level, stored, scenes, expect; };
    // The stored value becomes the larger of itself and level + 1: 13 loses to 20, 4 beats 3, and
    // 6 is stored although five levels exist.
    const Case cases[] = {
        {12, 20, 30, 20},  // replaying an old level keeps the progress
        {3, 3, 30, 4},     // the next level opens
        {5, 5, 5, 6},      // the last level stores one past it
    };
    for (const Case& c : cases) {
        eng::Engine::Get().ResetWorld();
        // Has to come before Build: it changes the assets folder and empties the template cache,
        // and Build then loads the door from the new folder.
        UseLevels(c.scenes);
        Store::Open("");
        Store::Get().SetInt(keys::currentLevel, c.stored);
        Build(c.level, 0, 0);
        RunPanel(4);
        EXPECT_EQ(Store::Get().GetInt(keys::currentLevel), c.expect) << "level " << c.level;
    }
}

TEST_F(CompleteTest, EveryStarSlotLightsWhateverTheLevelsStarCount) {
    // There are no star pickups in this world, so the three slots cannot be lit by a count of
    // collected stars.
    Build(3, 0, 0);
    for (auto& slot : door->Stars) ASSERT_FALSE(slot->stateOn->activeSelf());
    RunPanel(5);
    for (auto& slot : door->Stars) EXPECT_TRUE(slot->stateOn->activeSelf());
}

TEST_F(CompleteTest, TheDoorTakesTheBallOnlyWhenTheLevelIsDoneAndOnlyOnce) {
    Build(3, 0, 0);
    SceneObject* ball = scene().CreateObject("Ball");
    ball->tag = "Player";
    auto* collider = ball->AddComponent<eng::BoxCollider>();
    SceneObject* box = scene().CreateObject("Box");
    auto* boxCollider = box->AddComponent<eng::BoxCollider>();

    // Each step leaves a single obstacle in the way, so a refusal can have one cause: first the
    // missing star, then the captive, then the missing tag. The same ball collider is refused
    // twice and then accepted, which shows that a refusal does not lock the door.
    manager->CollectStarsValue = 2;
    info->bolumdetoplananstar = 1;
    door->OnTriggerEnter2D(collider);
    EXPECT_FALSE(door->islemOkey) << "a star is missing: ignored, the ball may come back";
    info->bolumdetoplananstar = 2;
    manager->captiveBall = 1;
    door->OnTriggerEnter2D(collider);
    EXPECT_FALSE(door->islemOkey) << "a captive is left";
    manager->captiveBall = 0;
    door->OnTriggerEnter2D(boxCollider);
    EXPECT_FALSE(door->islemOkey) << "only the ball enters";
    door->OnTriggerEnter2D(collider);
    EXPECT_TRUE(door->islemOkey);
}

}  // namespace

namespace {

// The level's credit (its coins and the next level) reaches the save in one commit, so a kill
// in the middle of it keeps both or neither.
TEST_F(CompleteTest, TheLevelsCreditIsOneCommit) {
    // The process id keeps test runs side by side from sharing a file, and the removal below
    // clears one left by an earlier run with the same id.
    std::string path = (std::filesystem::temp_directory_path() / ("rollivan-credit-" + std::to_string(getpid()) + ".db")).string();
    std::filesystem::remove(path);
    eng::Engine::Get().ResetWorld();
    Store::Open(path);
    Store::Get().SetInt(keys::currentLevel, 3);
    Build(3, 2600, 100);  // 52 packs of coins
    // Read after Build, so writes made during setup are not counted. A save per pack would give at
    // least 52 commits here, where one is expected for the coins (100 + 2600) and the level
    // together.
    long before = Store::Get().commits();
    RunPanel();
    EXPECT_EQ(Store::Get().commits() - before, 1);
    EXPECT_EQ(Store::Get().GetInt(keys::Coins), 2700);
    EXPECT_EQ(Store::Get().GetInt(keys::currentLevel), 4);
    // Opening the in-memory store lets go of the file before it is deleted. The checks above are
    // EXPECT and not ASSERT, so this clean-up is reached even when one fails.
    Store::Open("");
    std::filesystem::remove(path);
    // SQLite keeps these two files beside a database in write-ahead mode, and they can outlast it.
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
}

}  // namespace
