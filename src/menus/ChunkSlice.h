// One slice of the reward wheel: its picture, its prize icon and amount (from the wheel's
// data), its three or more pegs, and the trigger area that tells the wheel which slice is
// under the pointer. It blinks its pegs in turn while the wheel is idle.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "menus/RewardType.h"

namespace eng { class Image; class Text; }
class PointCollider;

class ChunkSlice : public eng::Behaviour {
    ROLLIVAN_COMPONENT(ChunkSlice)
public:
    eng::Ref<eng::Image> iconSpRend;
    eng::Ref<eng::Image> spRend;
    RewardType rewardType = RewardType::Coin1;
    eng::Ref<eng::Text> valueText;
    std::vector<eng::Ref<PointCollider>> pointCollider;
    int myIndex = 0;

    static void Reflect(eng::FieldTable<ChunkSlice>& t);
    void Start() override;
    void OnTriggerEnter2D(eng::Collider* other) override;
    void OnTriggerExit2D(eng::Collider* other) override;

    // Starts (true) or stops (false) the pegs lighting one after another.
    void AnimatePoints(bool play);
    // Starts or stops the slice blinking between its normal and highlighted picture.
    void AnimateChunkLoop(bool play);
    // Shows the normal (0) or highlighted (1) slice picture.
    void ShowSprite(int which);

private:
    void LightPeg(size_t i, bool lit);
    eng::Routine PointsLoop();
    eng::Routine ChunkLoop();
};
