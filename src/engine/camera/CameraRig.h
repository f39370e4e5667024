// The world camera's follow rig. It sits on the main camera object and moves that
// object (and CameraView::Main()) towards the weighted centre of its follow targets.
//
//   centre.x = sum(target.x * influenceH) / sum(influenceH), likewise y with influenceV,
//   each target position plus its offset. A target added or removed with a duration
//   fades its influence in or out over that time, so the view glides between them.
//
// Move(dt) is one follow step: influences fade, the follow position smooths towards the
// centre, the vertical offset and the level boundaries apply. With updateManually the
// game calls Move itself (the ball's camera script steps it by 0.015 s a frame);
// otherwise the rig steps itself in late update by the frame time. Shakes run on their
// own clock (scaled or unscaled per preset) and add on top of the follow position.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace eng {

class Transform;

struct CameraTarget {
    Transform* TargetTransform = nullptr;
    float TargetInfluenceH = 1;
    float TargetInfluenceV = 1;
    Vec2 TargetOffset{0, 0};

    // Transition state: the influences now, fading towards the asked ones.
    float currentInfluenceH = 1;
    float currentInfluenceV = 1;
    float fadeTime = 0;      // seconds of the running fade
    float fadeDuration = 0;  // 0 = no fade running
    float fadeFromH = 0, fadeFromV = 0, fadeToH = 0, fadeToV = 0;
    bool removing = false;   // drops out when its fade ends
    std::weak_ptr<void> life;  // the target object's lifetime: a destroyed target drops out

    bool alive() const { return TargetTransform && !life.expired(); }
};

// One shake of the scene's list, picked by index.
struct ShakePreset {
    std::string Name;
    Vec2 Strength{0.3f, 0.3f};  // world units at the start, fading to 0
    float Duration = 0.3f;      // seconds
    int Vibrato = 10;           // direction changes per second
    float Randomness = 90;      // degrees of spread around the opposite direction
    bool IgnoreTimeScale = true;  // shakes on unscaled time (keeps going while paused)
    static void Reflect(FieldTable<ShakePreset>& t);
};

class CameraRig : public Behaviour {
    ROLLIVAN_COMPONENT(CameraRig)
public:
    static void Reflect(FieldTable<CameraRig>& t);
    // The live rig on the main camera, or null.
    static CameraRig* Main();

    // ---- scene-set fields ----
    bool updateManually = false;
    float orthographicSize = 5.625f;  // half the visible height in world units
    // Seconds for the follow position to close about 63% of the gap; 0 snaps.
    float HorizontalFollowSmoothness = 0.15f;
    float VerticalFollowSmoothness = 0.15f;
    float OffsetX = 0;  // fraction of the view width
    float OffsetY = 0;  // fraction of the view height (0.045 lifts the view a little)
    // Numeric level boundaries: the view's edges stay inside them. The bottom boundary is
    // also the ball's fall-out height.
    bool UseNumericBoundaries = false;
    bool UseLeftBoundary = false, UseRightBoundary = false, UseTopBoundary = false, UseBottomBoundary = false;
    float LeftBoundary = -10, RightBoundary = 10, TopBoundary = 10, BottomBoundary = -10;
    // Shakes by index; when the scene lists none, assets/data/camera_shakes.json supplies them.
    std::vector<ShakePreset> ShakePresets;

    // ---- follow targets ----
    void AddCameraTarget(Transform* t, float influenceH = 1, float influenceV = 1, float duration = 0,
                         Vec2 offset = {});
    // Unknown targets are ignored.
    void RemoveCameraTarget(Transform* t, float duration = 0);
    void RemoveAllCameraTargets(float duration = 0);
    const std::vector<CameraTarget>& CameraTargets() const { return targets_; }
    bool HasTarget(const Transform* t) const;
    // The weighted centre of the targets (with their offsets), before offsets and bounds;
    // `drawn`: of where the targets are drawn (between physics steps) instead.
    Vec2 TargetsMidPoint(bool drawn = false) const;

    // One follow step of deltaTime seconds.
    void Move(float deltaTime);
    // Jumps to where the follow is heading, without smoothing.
    void CenterOnTargets();

    // ---- shakes ----
    // Starts the preset; an index outside the list is logged once and ignored.
    void Shake(int presetIndex);
    void Shake(const ShakePreset& preset);
    void StopShaking();
    bool isShaking() const { return !shakes_.empty(); }
    Vec2 shakeOffset() const { return shakeOffset_; }

    // The follow position (the rig's own position without shake).
    Vec2 followPosition() const { return follow_; }
    // The same follow run on where the targets are drawn: the view shows this, so a
    // body drawn between its physics steps keeps a steady place on screen. The rig's
    // transform (what game code reads) stays on the follow of the simulated targets.
    Vec2 drawnFollowPosition() const { return drawFollow_; }
    // Reads "LeftBoundary", "RightBoundary", "TopBoundary", "BottomBoundary" (numbers) from
    // a level's map properties; each one present switches its boundary on.
    void ReadBoundaries(const std::map<std::string, std::string>& properties);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    struct RunningShake {
        ShakePreset preset;
        float elapsed = 0;
        Vec2 from, to;   // the two directions being blended
        float segment = 0;  // time into the current direction segment
    };
    void FadeInfluences(float dt);
    Vec2 Goal(bool drawn = false) const;  // the mid point with the vertical/horizontal offset
    Vec2 ClampToBoundaries(Vec2 centre) const;
    void AdvanceShakes();
    void Apply();  // writes the transform and CameraView
    Vec2 NextShakeDirection(const RunningShake& s, Vec2 previous);
    // Each rig's shake stream, from the run's seed and the rig's creation order.
    static uint64_t NextShakeSeed();

    std::vector<CameraTarget> targets_;
    std::vector<RunningShake> shakes_;
    Vec2 follow_{0, 0};
    Vec2 drawFollow_{0, 0};
    Vec2 shakeOffset_{0, 0};
    bool everFollowed_ = false;  // the first target snaps the view instead of sliding there
    RandomStream shakeRandom_{NextShakeSeed()};  // own stream: shakes never shift the game's draws
    bool presetsLoaded_ = false;
    bool badIndexLogged_ = false;
};

}  // namespace eng
