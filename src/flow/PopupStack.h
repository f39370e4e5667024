// Keeps the "+50" popups of a run of coins apart: a popup that would rest on top of one
// still showing nearby starts higher up, so each stays readable instead of piling into
// one blur of digits.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class SceneObject;
}

class PopupStack {
public:
    static constexpr float kLifetime = 0.73f;   // how long a coin popup shows
    static constexpr float kMinGap = 0.5f;      // vertical gap between two resting popups
    static constexpr float kOverlapX = 0.9f;    // popups closer than this across would overlap

    // Where a popup spawned at `at` at game time `now` should start, given the ones showing.
    static eng::Vec3 Place(eng::Vec3 at, double now);
    // Records a popup that now shows, spawned at `at`.
    static void Add(eng::SceneObject* popup, eng::Vec3 at, double now);
    static void Clear();

private:
    struct Entry {
        eng::Ref<eng::SceneObject> popup;
        eng::Vec3 at;
        double born;
    };
    static std::vector<Entry>& Live(double now);
};
