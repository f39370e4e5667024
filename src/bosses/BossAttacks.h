// The pieces the second and third bosses build their attacks from beside the skeleton's
// rain: missiles shot or thrown from a marker, and enemies called out of holes.
// Each routine runs on the boss that starts it (StartRoutine), so it ends with the boss.
#pragma once
#include <functional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace bosses {

// A copy of `missile` at `at`, unturned, grown in 0.15 s to (dirX × size, size, size), so it
// faces the way it flies, and pushed by `impulse`. Null when the template is not set.
eng::SceneObject* LaunchMissile(const eng::AssetPath& missile, eng::Vec3 at, float dirX, float size, eng::Vec2 impulse);

// Turns `o` by `degrees` about its own axis every `seconds`, for as long as it lives.
void SpinEndlessly(eng::SceneObject* o, float degrees, float seconds);

// What a hole call needs: the enemy templates (one drawn at random for each enemy), the two
// holes (an enemy from hole 1 sets off walking left, from hole 0 right) and the pop sound.
struct HoleCall {
    std::vector<eng::AssetPath> enemies;
    std::vector<eng::Ref<eng::SceneObject>> holes;
    eng::AudioSource* sound = nullptr;
    eng::AssetPath popClip;
};

// Calls `count` enemies out of the holes, one every 1.1 s: each appears at a random hole held
// still, shrinks to nothing, then is let go walking away from its hole; its own behaviour
// grows it back. `afterLast` runs once the last one is out.
eng::Routine CallOutOfHoles(HoleCall call, int count, std::function<void()> afterLast);

}  // namespace bosses
