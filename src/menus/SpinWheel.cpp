/*
 * Draws a spin length and a slice, turns the wheel there over several frames, then pays for the
 * slice index last passed to SetSelectedReward, not for the slice that was drawn. StartSpin stops
 * the idle light show before it starts the spin routine; the routine restarts the show, pays and
 * only then clears `spinning`, the flag that turns further presses away. The show is two routines,
 * Alternate and Chase, that start each other and share `count`. Prize types and amounts come from
 * SpinWheelSetup, while coins and health go to PlayerBilgiler.
 */
#include "menus/SpinWheel.h"

#include <algorithm>
#include <cmath>

#include "core/PlayerBilgiler.h"
#include "engine/core/BoundMethods.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/BallsShop.h"
#include "menus/ChunkSlice.h"
#include "menus/MainMenuGui.h"
#include "menus/ShopMenu.h"
#include "menus/SpinWheelSetup.h"
#include "menus/UIManager.h"

ROLLIVAN_REGISTER(SpinWheel)

using eng::Ease;

namespace {

constexpr float kRewardShownY = 32;
constexpr float kRewardHiddenY = 1700;
constexpr float kAlternateStep = 0.2f;
constexpr float kChaseStep = 0.1f;
constexpr uint32_t kShowStreamIndex = 611;  // the light show's stream among the game's

// What the reward screen says for each prize; Try1 has no screen.
const char* RewardText(RewardType type) {
    switch (type) {
        case RewardType::Coin1: return "Congratulations! You have won +1.000 Coin.";
        case RewardType::Coin2: return "Super! You have won +2.500 Coin.";
        case RewardType::Coin3: return "Excellent! You have won +5.000 Coin.";
        case RewardType::Health2: return "Congratulations! You have gained +2 Health.";
        case RewardType::Health5: return "Excellent! You have gained +5 Health!";
        case RewardType::Health10: return "This is awesome! You have gained +10 Health.";
        case RewardType::Try1: break;
    }
    return "";
}

bool IsCoinPrize(RewardType t) { return t == RewardType::Coin1 || t == RewardType::Coin2 || t == RewardType::Coin3; }

}  // namespace

void SpinWheel::Reflect(eng::FieldTable<SpinWheel>& t) {
    t.FIELD(RewardedScreen)
        .FIELD(RewardTxt)
        .FIELD(RewardIconRenderer)
        .FIELD(pointHitSound)
        .FIELD(chunksParent)
        .FIELD(pointSp)
        .FIELD(chunkSp)
        .FIELD(animationCurve)
        .FIELD(spinning)
        .FIELD(loseSound)
        .FIELD(anglePerItem)
        .FIELD(randomTime)
        .FIELD(_selectReward)
        .FIELD(count)
        .FIELD(prizeSoundSource)
        .FIELD(CoinClip)
        .FIELD(OlumluSes);
}

bool SpinWheel::InvokeMethod(const std::string& name) {
    static constexpr eng::BoundMethod<SpinWheel> kBound[] = {
        {"StartSpin", &SpinWheel::StartSpin},
        {"RewardedScreenClose", &SpinWheel::RewardedScreenClose},
    };
    return eng::CallBound(*this, kBound, name);
}

SpinWheel* SpinWheel::Instance() {
    if (!instance_) instance_ = eng::FindObjectOfType<SpinWheel>();
    return instance_.get();
}

void SpinWheel::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

// ---- set-up -------------------------------------------------------------------------------

void SpinWheel::Start() {
    // Seeded before SetupWheel, which starts the light show that draws from this stream.
    showRandom_.Seed(eng::Random::DerivedSeed(eng::Random::kGameStream, kShowStreamIndex));
    SetupWheel();
}

int SpinWheel::SliceCount() const { return int(SpinWheelSetup::Instance().rewarItem.size()); }

void SpinWheel::SetupWheel() {
    spinning = false;
    // Whole-number division: eight prizes give 45 degrees. The floor of 1 avoids dividing by zero
    // on an empty list.
    anglePerItem = float(360 / std::max(1, SliceCount()));
    chunkSlices.clear();
    if (chunksParent)
        for (eng::Transform* child : chunksParent->transform().children())
            if (auto* slice = child->gameObject()->GetComponent<ChunkSlice>()) chunkSlices.emplace_back(slice);
    // Slice i is laid out at minus i steps, so turning the wheel by plus i steps brings it to
    // where slice 0 rests: slice 3 sits at -135 and a wheel angle of 135 cancels that.
    for (size_t i = 0; i < chunkSlices.size() && int(i) < SliceCount(); ++i)
        chunkSlices[i]->transform()->setLocalRotation(-(anglePerItem * float(i)));
    audSource.clear();
    for (int i = 0; i < kTickSources; ++i) {
        auto* source = gameObject()->AddComponent<eng::AudioSource>();
        source->clip = pointHitSound;
        source->playOnAwake = false;
        source->loop = false;
        audSource.emplace_back(source);
    }
    WheelAnimation(true);
}

// ---- spinning -----------------------------------------------------------------------------

float SpinWheel::WheelAngle() const {
    // fmod keeps the sign, so a rotation of -45 stays -45 here and becomes 315 below.
    float a = std::fmod(transform()->rotation(), 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// Measured from angle zero, not from where the wheel stands. With 45-degree slices, slot 3, a
// speed of 4 and a length factor of 2, this gives 135 + 8 * 360 = 3015.
float SpinWheel::SpinTarget(int slot, int lengthFactor) const {
    int turns = SpinWheelSetup::Instance().speed * lengthFactor;
    return float(int(anglePerItem) * slot + turns * 360);
}

void SpinWheel::StartSpin() {
    if (spinning) return;
    // The upper bound is exclusive: 1 or 2 units, so 5 or 10 seconds.
    randomTime = eng::Random::Range(1, 3);
    int slot = eng::Random::Range(0, std::max(1, SliceCount()));
    // Has to come before StartRoutine: it calls StopAllRoutines, which would end the new spin as
    // well.
    WheelAnimation(false);
    StartRoutine(SpinTheWheel(float(randomTime) * kSpinUnitSeconds, SpinTarget(slot, randomTime)));
}

// Turns the wheel from where it stands to the target along the curve, then pays.
eng::Routine SpinWheel::SpinTheWheel(float seconds, float targetAngle) {
    spinning = true;
    float start = WheelAngle();
    // SpinTarget counts from zero, so the start angle is taken off: from 90 to 3015 the wheel
    // sweeps 2925 degrees.
    float sweep = targetAngle - start;
    for (double t = 0; t < seconds; t += eng::Time::deltaTime()) {
        transform()->setRotation(sweep * animationCurve.Evaluate(float(t / seconds)) + start);
        co_await eng::NextFrame();
    }
    // The loop ends without drawing the curve's last point, so the exact angle is set here; the
    // next spin starts from it, reduced to a single turn.
    transform()->setRotation(targetAngle);
    WheelAnimation(true);
    RewardPlayer();
    spinning = false;
}

// The inner max keeps the upper limit from falling below 0 with no prizes, which std::clamp does
// not allow.
void SpinWheel::SetSelectedReward(int index) {
    // Clamped to the slices there are (a slice index, never one past the last).
    _selectReward = std::clamp(index, 0, std::max(0, SliceCount() - 1));
}

// ---- the prize ----------------------------------------------------------------------------

void SpinWheel::RewardPlayer() {
    // Told first, so the UI hears of the end of the spin for a losing slice too.
    if (UIManager* ui = UIManager::Instance()) ui->SpinCompleted();
    const SpinWheelSetup& setup = SpinWheelSetup::Instance();
    if (size_t(SelectedReward()) >= setup.rewarItem.size()) return;
    RewardType type = setup.rewarItem[size_t(SelectedReward())].rewardType;
    // Looked up by type, not by slice: a Coin1 prize on slot 3 pays slot 0's amount.
    int amount = setup.AmountFor(type);
    // A losing slice, or a setup that could not be read (nothing to pay), ends quietly.
    if (type == RewardType::Try1 || amount <= 0) {
        PlayPrizeSound(loseSound);
        return;
    }
    const bool coins = IsCoinPrize(type);
    if (PlayerBilgiler* info = PlayerBilgiler::playerbilgisi) {
        if (coins) info->CoinsEkle(amount);
        else info->HealthEkle(amount);
    }
    // The shop's own coin and "positive" sounds, when the menu has its shop.
    const ShopMenu* shop = ShopMenu::shop;
    if (coins) PlayPrizeSound(shop && !shop->CoinClip.empty() ? shop->CoinClip : CoinClip);
    else PlayPrizeSound(shop && !shop->OlumluSes.empty() ? shop->OlumluSes : OlumluSes);
    ShowRewardScreen(RewardText(type), type);
}

void SpinWheel::ShowRewardScreen(const std::string& text, RewardType type) {
    if (!RewardedScreen) return;
    RewardedScreen->SetActive(true);
    if (RewardTxt) RewardTxt->text = text;
    const auto& items = SpinWheelSetup::Instance().rewarItem;
    // The icon comes from the slot that pays this type, which need not be the slice the pointer is
    // in.
    int slot = SpinWheelSetup::PaySlot(type);
    if (RewardIconRenderer && slot >= 0 && size_t(slot) < items.size())
        RewardIconRenderer->sprite = items[size_t(slot)].rewardSprite;
    eng::tween::LocalMoveY(RewardedScreen.get(), kRewardShownY, 1.0f).Ease(Ease::InOutBack).OnStart([] {
        if (MainMenuGui::mainmen) MainMenuGui::mainmen->FastQuick1Cal();
    });
}

void SpinWheel::RewardedScreenClose() {
    if (!RewardedScreen) return;
    eng::tween::LocalMoveY(RewardedScreen.get(), kRewardHiddenY, 0.4f).Ease(Ease::InQuint).OnStart([] {
        if (MainMenuGui::mainmen) MainMenuGui::mainmen->FastQuick2Cal();
    });
}

// On the shop's sound source when the menu has its shop, else on the wheel's own.
void SpinWheel::PlayPrizeSound(const eng::AssetPath& clip) {
    eng::AudioSource* source = BallsShop::BallShop ? BallsShop::BallShop->sescal.get() : nullptr;
    if (!source) source = prizeSoundSource.get();
    if (source && !clip.empty()) source->PlayOneShot(clip);
}

// ---- pegs ---------------------------------------------------------------------------------

void SpinWheel::HitStart(eng::Image* peg) {
    // Five sources: a sixth tick while all five still sound is left out.
    for (auto& source : audSource) {
        // Takes the first source that is silent, so a tick still sounding is not cut off by a new
        // one.
        if (source && !source->isPlaying()) {
            source->Play();
            break;
        }
    }
    LightPeg(peg, true);
}

void SpinWheel::HitEnd(eng::Image* peg) { LightPeg(peg, false); }

void SpinWheel::LightPeg(eng::Image* peg, bool lit) {
    size_t which = lit ? 1 : 0;
    if (peg && which < pointSp.size()) peg->sprite = pointSp[which];
}

// ---- the idle light show ------------------------------------------------------------------

void SpinWheel::WheelAnimation(bool play) {
    for (auto& slice : chunkSlices) {
        if (!slice) continue;
        slice->AnimatePoints(play);
        slice->ShowSprite(0);
    }
    if (!play) {
        StopAllRoutines();
        return;
    }
    // Does not stop a show already running, so a call with true has to follow set-up or a call
    // with false; two shows would both advance `count`.
    StartRoutine(Alternate(0, 1));
}

// Even and odd slices swap pictures every 0.2 s, a random 10 to 24 times, then a chase.
eng::Routine SpinWheel::Alternate(int first, int second) {
    for (;;) {
        co_await eng::Wait(kAlternateStep);
        ++count;
        for (size_t i = 0; i < chunkSlices.size(); ++i)
            if (chunkSlices[i]) chunkSlices[i]->ShowSprite(i % 2 == 0 ? first : second);
        // The limit is drawn anew on each pass: a count of 10 stops only if 10 is drawn, while 24
        // stops on any draw, as 25 is exclusive.
        if (count >= showRandom_.Range(10, 25)) break;
        std::swap(first, second);
    }
    StartRoutine(Chase());
}

// One lit slice runs once round the wheel, then the swapping starts over.
eng::Routine SpinWheel::Chase() {
    for (auto& slice : chunkSlices) {
        if (!slice) continue;
        slice->ShowSprite(1);
        co_await eng::Wait(kChaseStep);
        slice->ShowSprite(0);
        co_await eng::Wait(0);
    }
    // Reset before the next Alternate: a count left at 24 would become 25 and end it on its first
    // pass.
    count = 0;
    StartRoutine(Alternate(0, 1));
}
