/*
 * Reads progress numbers from the store and clamps them on the way out, leaving the saved value as
 * it is.
 */
#include "core/StoredValues.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "core/StoreKeys.h"
#include "engine/audio/AudioMixer.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Store.h"

namespace stored {

int CurrentLevel() {
    int top = std::max(1, eng::SceneManager::sceneCountInBuildSettings());
    return std::clamp(eng::Store::Get().GetInt(keys::currentLevel, 1), 1, top);
}

int LevelReached() { return std::max(1, eng::Store::Get().GetInt(keys::currentLevel, 1)); }

int Count(const char* key, int fallback) { return std::max(0, eng::Store::Get().GetInt(key, fallback)); }

float Volume(const char* key) {
    float db = eng::Store::Get().GetFloat(key, 0.0f);
    // NaN would pass straight through the clamp, so finiteness is tested first.
    return std::isfinite(db) ? std::clamp(db, eng::AudioMixer::kSilentDb, 0.0f) : 0.0f;
}

// The sum is taken in 64 bits because INT_MAX + 1 in int would overflow before the clamp could
// act.
int AddCount(int a, int b) { return int(std::clamp<int64_t>(int64_t(a) + b, 0, INT_MAX)); }

int AddSaturating(int a, int b) { return int(std::clamp<int64_t>(int64_t(a) + b, INT_MIN, INT_MAX)); }

}  // namespace stored
