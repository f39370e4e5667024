/*
 * Polls for its reward. A touch writes the pickup's id into the ad service's OyunIciOdulID and
 * asks for a video; Update then watches the store for the pending level-pickup key while that id
 * still matches. A match starts OdulKontrolu, which checks the key again, clears the pending
 * rewards, grants, then shrinks and destroys the object. The store key and the static id carry the
 * result; no callback is registered here.
 */
#include "ads/AdsRewardItem.h"

#include "ads/AdsManager.h"
#include "core/PlayerBilgiler.h"
#include "core/StoreKeys.h"
#include "core/VideoRequester.h"
#include "core/WarningManager.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "engine/core/Tween.h"
#include "engine/data/Store.h"
#include "engine/physics/Collider.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"

ROLLIVAN_REGISTER(AdsRewardItem)

using eng::Store;

namespace {

// The ids a pickup takes once it has answered, so no later request can match it.
constexpr int kAnsweredIdLow = 3000, kAnsweredIdHigh = 4999;

bool RewardPending() { return Store::Get().GetInt(keys::Odul(RewardKind::LevelPickup)) == 1; }

}  // namespace

void AdsRewardItem::Reflect(eng::FieldTable<AdsRewardItem>& t) {
    t.FIELD(odulID)
        .FIELD(SesCal)
        .FIELD(CoinClip)
        .FIELD(HealthClip)
        .FIELD(isRewardHealth)
        .FIELD(isRewardCoin)
        .FIELD(adsManager)
        .FIELD(randomValue)
        .FIELD(Art);
}

std::string AdsRewardItem::HealthRewardText(int amount) {
    return "Congratulations! Your reward is +" + std::to_string(amount) + " Health added.";
}

std::string AdsRewardItem::CoinRewardText(int amount) {
    return "Congratulations! Your reward is  +" + std::to_string(amount) + " Coin added.";
}

void AdsRewardItem::Start() {
    adsReward = this;
    // A gentle endless throb that says "touch me".
    eng::SceneObject* art = Art ? Art.get() : gameObject();
    eng::tween::PunchScale(art, {0.037f, 0.037f, 0.037f}, 1.5f, 4, 0.488f)
        .Loops(-1, eng::LoopType::Yoyo)
        .Ease(eng::Ease::InOutQuad);
    adsManager = eng::FindObjectOfType<AdsManager>() != nullptr;
    if (!SesCal) SesCal = GetComponent<eng::AudioSource>();
}

void AdsRewardItem::OnDestroy() {
    // A pickup that started later may hold the pointer by now; only the current holder clears it.
    if (adsReward == this) adsReward = nullptr;
}

void AdsRewardItem::ReleaseControls() {
    if (Player::player) Player::player->KontrolSifirla();
}

void AdsRewardItem::OnTriggerEnter2D(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    if (VideoRequester* level = VideoRequester::Find(VideoRequesterRole::Level)) level->SetVideoRewardFlag(false);
    ReleaseControls();
    // Written before the request goes out, so a reward earned for it matches this pickup's id.
    AdsManager::OyunIciOdulID = odulID;
    AdsManager::OdulluReklamiGoster(RewardNumber(RewardKind::LevelPickup));
    ReleaseControls();
}

void AdsRewardItem::Update() {
    // At 60 frames a second, 50 frames means a look about every 0.83 s.
    if (!adsManager || eng::Time::frameCount() % kCheckEveryFrames != 0) return;
    if (odulID != AdsManager::OyunIciOdulID || !RewardPending()) return;
    // Answer once: an id no request carries.
    odulID = eng::Random::Range(kAnsweredIdLow, kAnsweredIdHigh + 1);
    StartRoutine(OdulKontrolu());
}

eng::Routine AdsRewardItem::OdulKontrolu() {
    co_await eng::EndOfFrame();
    ReleaseControls();
    // The id has already changed by now, but another touch sends the new one, so a retry still
    // matches.
    if (!RewardPending()) co_return;  // the pickup stays for another try
    // Cleared before the grant, so one earned video cannot pay twice.
    AdsManager::ClearPendingRewards(false);
    if (isRewardHealth) GrantHealth();
    else if (isRewardCoin) GrantCoins();
    // With the trigger off, the ball cannot ask for another video during the pause and the shrink.
    if (auto* collider = GetComponent<eng::Collider>()) collider->setEnabled(false);
    co_await eng::Wait(2.05);
    // The throb loops endlessly, on Art if set and otherwise on this object; left running, it
    // would compete with the shrink for the scale.
    eng::tween::KillTweensOf(gameObject());
    if (Art) eng::tween::KillTweensOf(Art.get());
    eng::Ref<eng::SceneObject> me = gameObject();
    eng::tween::ScaleTo(gameObject(), 0, 0.75f).Ease(eng::Ease::Linear).OnComplete([me] {
        if (me) eng::Destroy(me.get());
    });
}

void AdsRewardItem::GrantHealth() {
    if (SesCal && !HealthClip.empty()) SesCal->PlayOneShot(HealthClip);
    // Range leaves out its upper bound, so 5 + 1 makes 5 the highest draw.
    randomValue = eng::Random::Range(2, 5 + 1);
    if (PlayerHealth::playerHealth) PlayerHealth::playerHealth->HealthEkle(randomValue);
    WarningManager::Show(HealthRewardText(randomValue), kBannerSeconds);
}

void AdsRewardItem::GrantCoins() {
    if (SesCal && !CoinClip.empty()) SesCal->PlayOneShot(CoinClip);
    randomValue = eng::Random::Range(2500, 9999 + 1);
    if (PlayerBilgiler::playerbilgisi) PlayerBilgiler::playerbilgisi->CoinsEkle(randomValue);
    WarningManager::Show(CoinRewardText(randomValue), kBannerSeconds);
}
