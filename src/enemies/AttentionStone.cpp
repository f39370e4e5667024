/*
 * Runs as a chain: the growth tween's completion starts Life, and Life's last tween calls
 * TasBasVeYokOl, which ends by destroying the object.
 */
#include "enemies/AttentionStone.h"

#include "engine/camera/CameraRig.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/TransformTweens.h"
#include "engine/render/SpriteRenderer.h"

ROLLIVAN_REGISTER(AttentionStone)

namespace {
constexpr int kShakePreset = 1;
constexpr float kDropLow = 12, kDropHigh = 14;  // heights the stone starts falling from
}  // namespace

void AttentionStone::Reflect(eng::FieldTable<AttentionStone>& t) { t.FIELD(lifeSecond).FIELD(Tas).FIELD(TasBas); }

void AttentionStone::Start() {
    if (auto* r = GetComponent<eng::SpriteRenderer>()) r->sortingOrder = eng::Random::Range(20, 30);
    eng::tween::ScaleTo(gameObject(), 1, 0.5f).Ease(eng::Ease::InOutBack).OnComplete([this] { StartRoutine(Life()); });
}

eng::Routine AttentionStone::Life() {
    // The wait starts when the half-second growth ends, so with lifeSecond 2 the pulse comes about
    // 2.5 seconds after Start.
    co_await eng::Wait(lifeSecond);
    eng::tween::PunchScale(gameObject(), eng::Vec3(0.1f, 0.1f, 0.1f), 0.35f, 10, 1).Ease(eng::Ease::Flash);
    // Outlasts the 0.35-second punch, so the shrink does not start while another tween still
    // drives the scale.
    co_await eng::Wait(0.5f);
    eng::tween::ScaleTo(gameObject(), 0, 0.3f).Ease(eng::Ease::InBack).OnComplete([this] { TasBasVeYokOl(); });
}

void AttentionStone::TasBasVeYokOl() {
    if (TasBas) {
        if (eng::CameraRig* rig = eng::CameraRig::Main()) rig->Shake(kShakePreset);
        eng::Vec3 at(transform()->position().x, eng::Random::Range(kDropLow, kDropHigh), 0);
        // An empty Tas leaves out the stone only: the camera shake still happens and the marker
        // still goes.
        if (eng::SceneObject* stone = Tas.empty() ? nullptr : eng::Scene::Current().Instantiate(Tas.path, at, 0))
            eng::tween::ShakeRotation(stone, 90, 2, 10, 90, true).Ease(eng::Ease::Linear);
    }
    eng::Destroy(gameObject());
}
