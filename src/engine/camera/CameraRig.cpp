/*
 * Follows a weighted average of targets, keeps the view inside boundaries and adds shakes. Each
 * LateUpdate calls Move, which fades the target weights and eases two follow points, one from the
 * targets' positions and one from their drawn positions. AdvanceShakes then sums the running
 * shakes into an offset, and Apply writes the result to the transform and, for the main rig, to
 * CameraView. The offset is added only in Apply, which keeps it out of the follow points. With
 * updateManually set, other code has to call Move, while shakes still advance here.
 */
#include "engine/camera/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/camera/CameraView.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {

ROLLIVAN_REGISTER(CameraRig)

// Defined in CameraShakeData.cpp (the JSON reader stays out of this file).
std::vector<ShakePreset> LoadShakePresets(const std::string& path);

void ShakePreset::Reflect(FieldTable<ShakePreset>& t) {
    t.FIELD(Name)
        .FIELD(Strength)
        .FIELD(Duration)
        .FIELD(Vibrato)
        .FIELD(Randomness)
        .FIELD(IgnoreTimeScale);
}

void CameraRig::Reflect(FieldTable<CameraRig>& t) {
    t.FIELD(updateManually)
        .FIELD(orthographicSize)
        .FIELD(HorizontalFollowSmoothness)
        .FIELD(VerticalFollowSmoothness)
        .FIELD(OffsetX)
        .FIELD(OffsetY)
        .FIELD(UseNumericBoundaries)
        .FIELD(UseLeftBoundary)
        .FIELD(UseRightBoundary)
        .FIELD(UseTopBoundary)
        .FIELD(UseBottomBoundary)
        .FIELD(LeftBoundary)
        .FIELD(RightBoundary)
        .FIELD(TopBoundary)
        .FIELD(BottomBoundary)
        .FIELD(ShakePresets);
}

namespace {

CameraRig* g_main = nullptr;
// Expires with the rig that g_main points to, so it must be tested before that pointer is
// followed.
std::weak_ptr<void> g_mainLife;

// Linear fade position, 1 once the fade is over.
float FadeProgress(const CameraTarget& t) { return t.fadeDuration > 0 ? Clamp01(t.fadeTime / t.fadeDuration) : 1; }

void StartFade(CameraTarget& t, float toH, float toV, float duration) {
    t.fadeFromH = t.currentInfluenceH;
    t.fadeFromV = t.currentInfluenceV;
    t.fadeToH = toH;
    t.fadeToV = toV;
    t.fadeTime = 0;
    t.fadeDuration = duration;
    if (duration <= 0) {
        t.currentInfluenceH = toH;
        t.currentInfluenceV = toV;
    }
}

}  // namespace

// Returns the cached rig while it is alive, active and enabled, and otherwise searches the current
// scene. A search that finds nothing is repeated on the next call.
CameraRig* CameraRig::Main() {
    if (g_main && !g_mainLife.expired() && g_main->isActiveAndEnabled()) return g_main;
    g_main = nullptr;
    if (CameraRig* found = Scene::Current().FindObjectOfType<CameraRig>()) {
        g_main = found;
        g_mainLife = found->lifetime();
    }
    return g_main;
}

void CameraRig::Awake() {
    follow_ = drawFollow_ = transform()->position().xy();
    CameraView::Main().orthographicSize = orthographicSize;
}

void CameraRig::OnEnable() {
    // A rig takes the main role only when no living one holds it, so enabling a second rig does
    // not displace the first.
    if (!g_main || g_mainLife.expired()) {
        g_main = this;
        g_mainLife = lifetime();
    }
}

void CameraRig::OnDisable() {
    if (g_main == this) g_main = nullptr;
}

void CameraRig::OnDestroy() {
    if (g_main == this) g_main = nullptr;
}

// ---- follow targets ----

void CameraRig::AddCameraTarget(Transform* t, float influenceH, float influenceV, float duration, Vec2 offset) {
    if (!t) return;
    bool wasEmpty = targets_.empty();
    auto it = std::find_if(targets_.begin(), targets_.end(), [t](auto& c) { return c.TargetTransform == t; });
    if (it == targets_.end()) {
        CameraTarget c;
        c.TargetTransform = t;
        c.life = t->gameObject() ? t->gameObject()->lifetime() : std::weak_ptr<void>{};
        c.currentInfluenceH = c.currentInfluenceV = 0;
        targets_.push_back(c);
        it = targets_.end() - 1;
    }
    it->TargetInfluenceH = influenceH;
    it->TargetInfluenceV = influenceV;
    it->TargetOffset = offset;
    // Adding a target again during its fade-out cancels the removal. The existing entry is reused,
    // so a transform is never weighted twice.
    it->removing = false;
    StartFade(*it, influenceH, influenceV, duration);
    // The very first target puts the view on it at once instead of sliding over.
    if (wasEmpty && !everFollowed_) {
        everFollowed_ = true;
        CenterOnTargets();
    }
}

void CameraRig::RemoveCameraTarget(Transform* t, float duration) {
    auto it = std::find_if(targets_.begin(), targets_.end(), [t](auto& c) { return c.TargetTransform == t; });
    if (it == targets_.end()) return;
    if (duration <= 0) {
        targets_.erase(it);
        return;
    }
    // The target stays in the list while its weight shrinks, so the midpoint slides towards the
    // others instead of jumping. FadeInfluences erases it when the fade is over.
    it->removing = true;
    StartFade(*it, 0, 0, duration);
}

void CameraRig::RemoveAllCameraTargets(float duration) {
    if (duration <= 0) {
        targets_.clear();
        return;
    }
    for (auto& c : targets_) {
        c.removing = true;
        StartFade(c, 0, 0, duration);
    }
}

// A target that is fading out no longer counts, although it still pulls on the view.
bool CameraRig::HasTarget(const Transform* t) const {
    return std::any_of(targets_.begin(), targets_.end(), [t](auto& c) { return c.TargetTransform == t && !c.removing; });
}

// Each axis has its own weights, and their sum is divided out: targets at x 0 with weight 1 and x
// 10 with weight 0.5 give 5 / 1.5, about 3.33. Only the ratio matters, so a lone target at weight
// 0.5 is followed fully.
Vec2 CameraRig::TargetsMidPoint(bool drawn) const {
    float sx = 0, sy = 0, wx = 0, wy = 0;
    Vec2 hold = drawn ? drawFollow_ : follow_;
    for (auto& c : targets_) {
        if (!c.alive()) continue;
        Transform* t = c.TargetTransform;
        Vec2 p = (drawn ? t->drawPosition() : t->position()).xy() + c.TargetOffset;
        sx += p.x * c.currentInfluenceH;
        wx += c.currentInfluenceH;
        sy += p.y * c.currentInfluenceV;
        wy += c.currentInfluenceV;
    }
    // No weight on an axis (no targets, or all faded out): the view holds still there.
    return {wx > 1e-6f ? sx / wx : hold.x, wy > 1e-6f ? sy / wy : hold.y};
}

void CameraRig::FadeInfluences(float dt) {
    std::erase_if(targets_, [](auto& c) { return !c.alive(); });
    for (auto& c : targets_) {
        if (c.fadeDuration <= 0) continue;
        c.fadeTime += dt;
        float k = FadeProgress(c);
        c.currentInfluenceH = Lerp(c.fadeFromH, c.fadeToH, k);
        c.currentInfluenceV = Lerp(c.fadeFromV, c.fadeToV, k);
        // Zero marks the fade as finished, which is what the erase below looks for in targets
        // being removed.
        if (k >= 1) c.fadeDuration = 0;
    }
    std::erase_if(targets_, [](auto& c) { return c.removing && c.fadeDuration <= 0; });
}

Vec2 CameraRig::Goal(bool drawn) const {
    CameraView& view = CameraView::Main();
    Vec2 mid = TargetsMidPoint(drawn);
    // With no targets the follow point is its own goal. An offset added here would build up with
    // each move.
    if (targets_.empty()) return drawn ? drawFollow_ : follow_;
    // Offsets are fractions of the view, whose full height is twice orthographicSize: at size 5
    // and aspect 1.6, an offset of 0.25 is 2.5 units up or 4 units sideways.
    return mid + Vec2{OffsetX * 2 * orthographicSize * view.aspect, OffsetY * 2 * orthographicSize};
}

Vec2 CameraRig::ClampToBoundaries(Vec2 c) const {
    if (!UseNumericBoundaries) return c;
    float hw = orthographicSize * CameraView::Main().aspect, hh = orthographicSize;
    // The value is the view's centre, so each edge in use is moved inward by half the view. With
    // edges at 0 and 100 and a half width of 8, the centre stays within 8 to 92; with edges at 0
    // and 10 it rests at 5.
    auto clampAxis = [](float v, bool useLo, float lo, bool useHi, float hi, float half) {
        // A level narrower than the view: centre it between the two edges.
        if (useLo && useHi && hi - lo < 2 * half) return (lo + hi) * 0.5f;
        if (useLo) v = std::max(v, lo + half);
        if (useHi) v = std::min(v, hi - half);
        return v;
    };
    c.x = clampAxis(c.x, UseLeftBoundary, LeftBoundary, UseRightBoundary, RightBoundary, hw);
    c.y = clampAxis(c.y, UseBottomBoundary, BottomBoundary, UseTopBoundary, TopBoundary, hh);
    return c;
}

void CameraRig::Move(float deltaTime) {
    if (deltaTime < 0) deltaTime = 0;
    // Fades go first so that the goals below use this frame's weights.
    FadeInfluences(deltaTime);
    // Exponential easing with the smoothness as time constant in seconds: 0.2 with a step of 0.1
    // covers 1 - exp(-0.5), about 39% of the way. Towards a fixed goal, two steps of 0.05 cover as
    // much as one of 0.1, so the frame rate does not change the speed. A smoothness of 0 or less
    // jumps to the goal.
    auto step = [deltaTime](float smooth) { return smooth <= 0 ? 1.0f : 1.0f - std::exp(-deltaTime / smooth); };
    auto follow = [&](Vec2& f, Vec2 goal) {
        goal = ClampToBoundaries(goal);
        f.x += (goal.x - f.x) * step(HorizontalFollowSmoothness);
        f.y += (goal.y - f.y) * step(VerticalFollowSmoothness);
        // The goal is clamped already, but the follow point may lie outside, for instance after
        // the boundaries changed; this brings it in at once instead of easing.
        f = ClampToBoundaries(f);
    };
    follow(follow_, Goal());
    follow(drawFollow_, Goal(true));
    Apply();
}

void CameraRig::CenterOnTargets() {
    follow_ = ClampToBoundaries(Goal());
    drawFollow_ = ClampToBoundaries(Goal(true));
    Apply();
}

void CameraRig::ReadBoundaries(const std::map<std::string, std::string>& properties) {
    auto read = [&](const char* key, bool& use, float& value) {
        auto it = properties.find(key);
        if (it == properties.end()) return;
        char* end = nullptr;
        // Parsing stops at the first character that does not fit, so "12px" reads as 12. Text that
        // does not begin with a number is refused and leaves that edge as it was.
        float v = std::strtof(it->second.c_str(), &end);
        if (end == it->second.c_str()) {
            LogError(std::string("camera boundary '") + key + "' is not a number: " + it->second);
            return;
        }
        value = v;
        use = true;
        UseNumericBoundaries = true;
    };
    read("LeftBoundary", UseLeftBoundary, LeftBoundary);
    read("RightBoundary", UseRightBoundary, RightBoundary);
    read("TopBoundary", UseTopBoundary, TopBoundary);
    read("BottomBoundary", UseBottomBoundary, BottomBoundary);
}

// ---- shakes ----

void CameraRig::Shake(int presetIndex) {
    // Presets already on the component win over the file. The flag is set before loading, so a
    // failed load is logged once and not tried again.
    if (ShakePresets.empty() && !presetsLoaded_) {
        presetsLoaded_ = true;
        try {
            ShakePresets = LoadShakePresets("data/camera_shakes.json");
        } catch (const std::exception& e) {
            LogError(e.what());
        }
    }
    if (presetIndex < 0 || presetIndex >= int(ShakePresets.size())) {
        if (!badIndexLogged_) LogError("camera shake preset " + std::to_string(presetIndex) + " does not exist");
        badIndexLogged_ = true;
        return;
    }
    Shake(ShakePresets[presetIndex]);
}

void CameraRig::Shake(const ShakePreset& preset) {
    // Also keeps AdvanceShakes from dividing by a zero duration.
    if (preset.Duration <= 0) return;
    RunningShake s;
    s.preset = preset;
    s.from = {0, 0};
    s.to = NextShakeDirection(s, {0, 0});
    shakes_.push_back(s);
}

void CameraRig::StopShaking() {
    shakes_.clear();
    shakeOffset_ = {0, 0};
    Apply();
}

uint64_t CameraRig::NextShakeSeed() {
    // One counter serves every rig, so each call derives its seed from a different number.
    static uint32_t n = 0;
    return Random::DerivedSeed(Random::kCameraShakeStream, ++n);
}

Vec2 CameraRig::NextShakeDirection(const RunningShake& s, Vec2 previous) {
    float r = shakeRandom_.Range(0.0f, 1.0f);
    float angle;
    // Without a previous direction the whole circle is open. Otherwise the shake swings back the
    // opposite way, turned by at most half of Randomness in degrees: after (1, 0) with 90, it
    // points within 45 degrees of straight left.
    if (previous.SqrLength() < 1e-8f) angle = r * 2 * kPi;
    else angle = std::atan2(-previous.y, -previous.x) + (r - 0.5f) * s.preset.Randomness * kDeg2Rad;
    return {std::cos(angle), std::sin(angle)};
}

void CameraRig::AdvanceShakes() {
    Vec2 total{0, 0};
    for (auto& s : shakes_) {
        float dt = s.preset.IgnoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        s.elapsed += dt;
        s.segment += dt;
        // Vibrato is the number of direction changes per second: 10 gives segments of 0.1 s.
        float segLen = s.preset.Vibrato > 0 ? 1.0f / float(s.preset.Vibrato) : s.preset.Duration;
        // A long frame can pass several segments: 0.25 s at 0.1 s each picks two new directions
        // and leaves 0.05 s in the current one.
        while (s.segment >= segLen) {
            s.segment -= segLen;
            s.from = s.to;
            s.to = NextShakeDirection(s, s.from);
        }
        // Strength falls linearly to 0 at the end of the duration, so a shake erased below has
        // added nothing to this frame's total.
        float fade = 1 - Clamp01(s.elapsed / s.preset.Duration);
        Vec2 dir = Vec2::Lerp(s.from, s.to, s.segment / segLen);
        total += Vec2{dir.x * s.preset.Strength.x, dir.y * s.preset.Strength.y} * fade;
    }
    std::erase_if(shakes_, [](auto& s) { return s.elapsed >= s.preset.Duration; });
    shakeOffset_ = shakes_.empty() ? Vec2{0, 0} : total;
}

// ---- frame ----

void CameraRig::Apply() {
    Vec2 c = follow_ + shakeOffset_;
    Transform* t = transform();
    Vec3 p = t->position();
    t->setPosition(Vec3(c, p.z));
    // What hangs from the camera is drawn with the view.
    t->setDrawOffset(drawFollow_ - follow_, 0);
    CameraView& view = CameraView::Main();
    // Only the main rig may write the shared view. The view takes the drawn follow point, while
    // the transform above holds the other one.
    if (Main() == this) {
        view.center = drawFollow_ + shakeOffset_;
        view.orthographicSize = orthographicSize;
    }
}

void CameraRig::LateUpdate() {
    if (!updateManually) Move(Time::deltaTime());
    AdvanceShakes();
    // Needed even after Move, which applied the shake offset of the frame before.
    Apply();
}

}  // namespace eng
