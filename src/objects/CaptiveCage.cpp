/*
 * Plays the breaking of a cage as one routine: bounce the ball, throw the planks, free the
 * captive, fade the planks, destroy the cage. The flag set at the start allows a single run, and
 * after each wait the routine checks that the cage still exists before touching it. Planks leave
 * the cage to fly freely and return under it once faded.
 */
#include "objects/CaptiveCage.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "objects/CaptiveBall.h"

ROLLIVAN_REGISTER(CaptiveCage)

namespace {
constexpr float kBallBounce = 5;
// The step is slightly longer than the fade, so a plank is back under the cage before the next one
// starts or the cage is destroyed. Four planks take about 2.44 s.
constexpr float kPlankFade = 0.6f, kPlankEvery = 0.61f;
}  // namespace

void CaptiveCage::Reflect(eng::FieldTable<CaptiveCage>& t) {
    t.FIELD(CageParts).FIELD(CaptiveBall).FIELD(OdunKirilmaClip).FIELD(SesCal).FIELD(isCageActive);
}

eng::Routine CaptiveCage::CageBroken() {
    if (isCageActive) co_return;
    isCageActive = true;
    eng::Ref<CaptiveCage> self(this);
    // The ball keeps its sideways speed and leaves upward at a fixed speed, however hard it
    // landed.
    if (eng::SceneObject* ball = eng::Scene::Current().FindWithTag("Player"))
        if (auto* rb = ball->GetComponent<eng::Rigidbody>()) rb->setVelocity({rb->velocity().x, kBallBounce});
    if (auto* own = GetComponent<eng::Collider>()) own->setEnabled(false);
    co_await eng::EndOfFrame();
    if (!self) co_return;

    if (SesCal && !OdunKirilmaClip.empty()) SesCal->PlayOneShot(OdunKirilmaClip);
    for (auto& plank : CageParts) {
        if (!plank) continue;
        ThrowPlank(plank.get());
        co_await eng::NextFrame();
        if (!self) co_return;
    }

    // The leading colons name the class, which the member of the same name hides here.
    auto* captive = CaptiveBall ? CaptiveBall->GetComponent<::CaptiveBall>() : nullptr;
    // Not awaited: the captive's own 0.1 s pause ends well within the 1 s wait below, before the
    // cage goes.
    if (captive) StartRoutine(captive->EsirKurtul());
    co_await eng::Wait(1);
    if (!self) co_return;

    for (auto& plank : CageParts) {
        if (!plank) continue;
        FadePlankBack(plank.get());
        co_await eng::Wait(kPlankEvery);
        if (!self) co_return;
    }
    eng::Destroy(gameObject());  // and the planks, back under it
}

void CaptiveCage::ThrowPlank(eng::SceneObject* plank) {
    plank->transform().SetParent(nullptr, true);
    if (auto* box = plank->GetComponent<eng::BoxCollider>()) box->setEnabled(true);
    if (auto* rb = plank->GetComponent<eng::Rigidbody>()) {
        rb->setSimulated(true);
        rb->setVelocity({eng::Random::Range(-2.5f, 2.5f), eng::Random::Range(0.0f, 1.55f)});
    }
}

void CaptiveCage::FadePlankBack(eng::SceneObject* plank) {
    auto* sprite = plank->GetComponent<eng::SpriteRenderer>();
    if (!sprite) return;
    eng::Ref<eng::SceneObject> cage(gameObject()), piece(plank);
    eng::tween::To([sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, 0, kPlankFade)
        .Link(sprite->lifetime())
        .OnComplete([cage, piece] {
            if (cage && piece) piece->transform().SetParent(&cage->transform(), true);
        });
}
