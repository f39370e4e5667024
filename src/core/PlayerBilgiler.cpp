#include "core/PlayerBilgiler.h"

#include "core/LevelExits.h"
#include "core/SceneLoadRequest.h"
#include "core/StoreKeys.h"
#include "core/StoredValues.h"

#include <climits>
#include "engine/core/Scene.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Store.h"

using eng::Store;

ROLLIVAN_REGISTER(PlayerBilgiler)

void PlayerBilgiler::Reflect(eng::FieldTable<PlayerBilgiler>& t) {
    t.FIELD(Coins)
        .FIELD(TotalStars)
        .FIELD(bolumdetoplanancoin)
        .FIELD(bolumdetoplananstar)
        .FIELD(currentLevel);
}

void PlayerBilgiler::Awake() {
    // The very first run starts at level 1.
    if (!Store::Get().HasKey(keys::currentLevel)) Store::Get().SetInt(keys::currentLevel, 1);
    else currentLevel = stored::CurrentLevel();
}

void PlayerBilgiler::Start() {
    playerbilgisi = this;
    Coins = stored::Count(keys::Coins);
    TotalStars = stored::Count(keys::Stars);
}

void PlayerBilgiler::OnDestroy() {
    if (playerbilgisi == this) playerbilgisi = nullptr;
}

void PlayerBilgiler::CoinsEkle(int deger) {
    Coins = Store::Get().AddInt(keys::Coins, deger);  // onto the saved balance: another copy's coins stay
}

// No balance check here: the shop asks CoinsTalep first.
void PlayerBilgiler::CoinsAzalt(int deger) {
    Coins = Store::Get().AddInt(keys::Coins, deger == INT_MIN ? INT_MAX : -deger);
}

void PlayerBilgiler::StarEkle(int deger) {
    TotalStars = Store::Get().AddInt(keys::Stars, deger, 0);
}

void PlayerBilgiler::HealthEkle(int value) {
    Store::Get().AddInt(keys::HealthCount, value, 0);
}

void PlayerBilgiler::LevelAtamasiYap(int value) {
    if (Store::Get().GetInt(keys::currentLevel) >= value) return;  // the raw value: never lowered
    currentLevel = value;
    Store::Get().SetInt(keys::currentLevel, value);
}

// Skips from the highest level reached; past the last level a level goes home.
void PlayerBilgiler::SkipLevel() {
    if (currentLevel < eng::SceneManager::sceneCountInBuildSettings() - 1) {
        currentLevel += 1;
        Store::Get().SetInt(keys::currentLevel, currentLevel);
        SceneLoadRequest::Load(currentLevel);
        return;
    }
    if (eng::SceneManager::ActiveSceneIndex() == 0) return;
    if (LevelExits* exits = LevelExits::InScene()) exits->GoToHome();
}
