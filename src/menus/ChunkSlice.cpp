#include "menus/ChunkSlice.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/PointCollider.h"
#include "menus/SpinWheel.h"
#include "menus/SpinWheelSetup.h"

ROLLIVAN_REGISTER(ChunkSlice)

namespace {
constexpr float kPegStep = 0.1f;       // seconds each peg stays lit in the chase
constexpr float kFailIconScale = 0.5f;  // the losing slice's icon is drawn small
}  // namespace

void ChunkSlice::Reflect(eng::FieldTable<ChunkSlice>& t) {
    t.FIELD(iconSpRend).FIELD(spRend).FIELD(rewardType).FIELD(valueText).FIELD(pointCollider).FIELD(myIndex);
}

// The slice shows the prize of the setup entry with its own place among the slices.
void ChunkSlice::Start() {
    myIndex = transform()->GetSiblingIndex();
    const auto& items = SpinWheelSetup::Instance().rewarItem;
    if (myIndex < 0 || size_t(myIndex) >= items.size()) return;
    const RewardItem& item = items[size_t(myIndex)];
    rewardType = item.rewardType;
    if (iconSpRend) {
        iconSpRend->sprite = item.rewardSprite;
        iconSpRend->setEnabled(!item.rewardSprite.empty());  // an empty entry shows no icon
    }
    if (rewardType == RewardType::Try1) {
        if (valueText) valueText->text = "Fail!";
        if (iconSpRend) iconSpRend->gameObject()->transform().setLocalScale({kFailIconScale, kFailIconScale, 1});
    } else if (valueText) {
        valueText->text = "+" + std::to_string(item.rewardQuantity);
    }
}

// Only the wheel's pointer reaches a slice's area: the pegs are on the wheel's own body.
void ChunkSlice::OnTriggerEnter2D(eng::Collider*) {
    ShowSprite(1);
    if (SpinWheel* wheel = SpinWheel::Instance()) wheel->SetSelectedReward(transform()->GetSiblingIndex());
}

void ChunkSlice::OnTriggerExit2D(eng::Collider*) { ShowSprite(0); }

void ChunkSlice::ShowSprite(int which) {
    SpinWheel* wheel = SpinWheel::Instance();
    if (!spRend || !wheel || size_t(which) >= wheel->chunkSp.size()) return;
    spRend->sprite = wheel->chunkSp[size_t(which)];
}

void ChunkSlice::LightPeg(size_t i, bool lit) {
    SpinWheel* wheel = SpinWheel::Instance();
    if (i >= pointCollider.size() || !pointCollider[i] || !wheel) return;
    wheel->LightPeg(pointCollider[i]->pointSprite.get(), lit);
}

void ChunkSlice::AnimatePoints(bool play) {
    if (play) {
        StartRoutine(PointsLoop());
        return;
    }
    StopAllRoutines();
    for (size_t i = 0; i < pointCollider.size(); ++i) LightPeg(i, false);
}

void ChunkSlice::AnimateChunkLoop(bool play) {
    if (play) {
        StartRoutine(ChunkLoop());
        return;
    }
    StopAllRoutines();
    ShowSprite(0);
}

// The first three pegs light one after another, round and round.
eng::Routine ChunkSlice::PointsLoop() {
    for (;;) {
        LightPeg(0, true);
        co_await eng::Wait(kPegStep);
        LightPeg(0, false);
        LightPeg(1, true);
        co_await eng::Wait(kPegStep);
        LightPeg(1, false);
        LightPeg(2, true);
        co_await eng::Wait(kPegStep);
        LightPeg(2, false);
    }
}

eng::Routine ChunkSlice::ChunkLoop() {
    for (;;) {
        ShowSprite(1);
        co_await eng::Wait(kPegStep);
        ShowSprite(0);
        co_await eng::Wait(kPegStep);
    }
}
