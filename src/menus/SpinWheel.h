// The reward wheel: eight slices turned by code (never by physics forces) for 5 or 10
// seconds along a curve, stopping at one of eight slice angles drawn at random. Physics
// only reports contacts: the pointer ticks the pegs it passes and marks the slice it is
// in, whose prize is paid at once and announced on the reward screen. While idle the
// slices and pegs play a light show.
#pragma once
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "menus/RewardType.h"

namespace eng { class Image; class Text; }
class ChunkSlice;

class SpinWheel : public eng::Behaviour {
    ROLLIVAN_COMPONENT(SpinWheel)
public:
    static constexpr int kTickSources = 5;     // ticks that may sound at once
    static constexpr float kSpinUnitSeconds = 5;

    eng::Ref<eng::SceneObject> RewardedScreen;
    eng::Ref<eng::Text> RewardTxt;
    eng::Ref<eng::Image> RewardIconRenderer;
    eng::AssetPath pointHitSound;
    eng::Ref<eng::SceneObject> chunksParent;
    std::vector<eng::AssetPath> pointSp;  // peg: unlit, lit
    std::vector<eng::AssetPath> chunkSp;  // slice: normal, highlighted
    eng::AnimationCurve animationCurve;
    bool spinning = false;
    eng::AssetPath loseSound;
    float anglePerItem = 0;
    int randomTime = 1;
    int _selectReward = 0;
    std::vector<eng::Ref<eng::AudioSource>> audSource;
    std::vector<eng::Ref<ChunkSlice>> chunkSlices;
    int count = 0;
    // The prize sounds play on the shop's sound source with the shop's coin and "positive"
    // clips; these stand in when the menu has no shop (or the shop names no clip).
    eng::Ref<eng::AudioSource> prizeSoundSource;
    eng::AssetPath CoinClip;
    eng::AssetPath OlumluSes;

    // The wheel of the open scene, found on first use.
    static SpinWheel* Instance();

    static void Reflect(eng::FieldTable<SpinWheel>& t);
    void Start() override;
    void OnDestroy() override;
    bool InvokeMethod(const std::string& name) override;

    // Starts a spin unless one is running.
    void StartSpin();
    // Sends the reward screen back up out of view (its close button).
    void RewardedScreenClose();
    // The pointer begins / stops touching the peg drawn by `peg`.
    void HitStart(eng::Image* peg);
    void HitEnd(eng::Image* peg);
    // Lights a peg (or puts it out).
    void LightPeg(eng::Image* peg, bool lit);

    int SelectedReward() const { return _selectReward; }
    void SetSelectedReward(int index);
    // Starts (true) or stops (false) the idle light show.
    void WheelAnimation(bool play);

    // The wheel's turn in degrees, counter-clockwise, in [0, 360).
    float WheelAngle() const;
    // Where a spin of `lengthFactor` (1 or 2) that stops at slice `slot` ends, in degrees.
    float SpinTarget(int slot, int lengthFactor) const;

private:
    void SetupWheel();
    int SliceCount() const;
    eng::Routine SpinTheWheel(float seconds, float targetAngle);
    void RewardPlayer();
    void ShowRewardScreen(const std::string& text, RewardType type);
    void PlayPrizeSound(const eng::AssetPath& clip);
    eng::Routine Alternate(int first, int second);
    eng::Routine Chase();

    // The light show draws from its own stream, so an idle wheel never shifts the game's draws.
    eng::RandomStream showRandom_;
    static inline eng::Ref<SpinWheel> instance_;
};
