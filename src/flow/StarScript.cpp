#include "flow/StarScript.h"

#include "core/PlayerBilgiler.h"
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/core/TransformTweens.h"
#include "player/Player.h"

ROLLIVAN_REGISTER(StarScript)

namespace {
// The world point under a UI element (its centre), at depth z.
eng::Vec3 HudPointInWorld(eng::SceneObject* ui, float z) {
    eng::Vec2 screen{0, 0};
    if (auto* rt = ui->GetComponent<eng::RectTransform>()) screen = rt->LocalToScreen().Apply({0, 0});
    eng::Vec2 w = eng::Renderer::Get().ScreenToWorld(screen);
    return {w.x, w.y, z};
}
}  // namespace

void StarScript::Reflect(eng::FieldTable<StarScript>& t) {
    t.FIELD(starsParticle).FIELD(StarKonum);
}

void StarScript::Awake() {
    if (!StarKonum) StarKonum = eng::Scene::Current().FindWithTag("StarEffectPosition");
}

void StarScript::OnTriggerEnter2D(eng::Collider* other) {
    if (collected_ || !other) return;
    eng::SceneObject* o = other->gameObject();
    bool isBall = o->GetComponent<Player>() ||
                  (other->attachedRigidbody() && other->attachedRigidbody()->gameObject()->GetComponent<Player>());
    if (!isBall) return;
    collected_ = true;  // a ball with two colliders must not count the star twice
    if (PlayerBilgiler::playerbilgisi) PlayerBilgiler::playerbilgisi->bolumdetoplananstar += StarToAdd;

    eng::SceneObject* star = gameObject();
    float rotation = star->transform().rotation();
    if (!starsParticle.empty()) eng::Scene::Current().Instantiate(starsParticle.path, star->transform().position(), rotation);
    if (auto* anim = star->GetComponent<eng::Animator>()) anim->setEnabled(false);
    for (auto* c : star->GetComponentsInChildren<eng::Collider>(true)) c->setEnabled(false);

    // The star flies to the display's star spot. The spot is on the UI, so the flight is
    // made in the world towards the point under it, followed as the camera moves.
    if (!StarKonum) StarKonum = eng::Scene::Current().FindWithTag("StarEffectPosition");
    eng::Ref<eng::SceneObject> me = star, spot = StarKonum;
    eng::Vec3 from = star->transform().position();
    eng::tween::ScaleTo(star, 0, 0.6f).Ease(eng::Ease::InQuad);
    auto progress = std::make_shared<float>(0.0f);
    eng::tween::To([progress] { return *progress; }, [progress](float v) { *progress = v; }, 1.0f, 0.88f)
        .Ease(eng::Ease::OutExpo)
        .Link(star->lifetime())
        .OnUpdate([me, spot, from, progress] {
            if (!me) return;
            eng::Vec3 to = spot ? HudPointInWorld(spot.get(), from.z) : from;
            me->transform().setPosition(eng::Vec3::Lerp(from, to, *progress));
        })
        .OnComplete([me] {
            if (me) eng::Destroy(me.get());
        });
}
