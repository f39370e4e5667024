// Who works the level's buttons, levers and platforms, by tag and layer number.
#pragma once
#include "engine/core/SceneObject.h"

namespace objects {

// Layers whose objects count as pressers of buttons and riders of platforms.
constexpr int kPresserLayer = 14;
constexpr int kHeavyPresserLayer = 15;  // presses floor buttons only
constexpr int kBallLayer = 10;

// A box the ball can push: wooden ("Boxes") or metal ("MetalBox").
inline bool IsPushableBox(const eng::SceneObject* o) { return o && (o->CompareTag("Boxes") || o->CompareTag("MetalBox")); }

// The ball, a pushable box of either kind, or an object on layer 14 (or 15, when
// `heavyCounts`). A metal box counts like a wooden one: it is as pushable and heavier.
inline bool IsButtonPresser(const eng::SceneObject* o, bool heavyCounts) {
    if (!o) return false;
    if (o->CompareTag("Player") || IsPushableBox(o)) return true;
    return o->layer == kPresserLayer || (heavyCounts && o->layer == kHeavyPresserLayer);
}

// The ball or an object on layer 14.
inline bool IsPlatformRider(const eng::SceneObject* o) {
    return o && (o->CompareTag("Player") || o->layer == kPresserLayer);
}

// Only a lever arm works doors and lever platforms.
inline bool IsLeverArm(const eng::SceneObject* o) { return o && o->CompareTag("KapiKol"); }

}  // namespace objects
