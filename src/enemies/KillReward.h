// What every enemy's death shares: vanishing at once and going a moment later, and the
// kill reward (coins into the level's tally and the floating "+N" over the enemy).
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace enemies {

// Hides the enemy at once (renderer, collider, the behaviour itself), plays its death
// clip and removes its object `after` seconds later.
void VanishAndDestroy(eng::Behaviour& enemy, eng::AudioSource* source, const eng::AssetPath& clip, float after);
// Adds `coins` to the level's tally and shows `popup` at `at` reading "+coins".
void PayKillReward(int coins, const eng::AssetPath& popup, eng::Vec3 at, float rotation);

}  // namespace enemies
