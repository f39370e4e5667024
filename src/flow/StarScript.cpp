#include "flow/StarScript.h"

#include "core/PlayerBilgiler.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Scene.h"
#include "flow/FlowTweens.h"
#include "player/Player.h"

ROLLIVAN_REGISTER(StarScript)

void StarScript::Reflect(eng::FieldTable<StarScript>& t) {
    t.field("starsParticle", &StarScript::starsParticle).field("StarKonum", &StarScript::StarKonum);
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

    if (!StarKonum) StarKonum = eng::Scene::Current().FindWithTag("StarEffectPosition");
    if (StarKonum) star->transform().SetParent(&StarKonum->transform(), true);
    flow::ScaleTo(star, 0, 0.6f).Ease(eng::Ease::InQuad);
    eng::Ref<eng::SceneObject> me = star;
    flow::LocalMove(star, {0, 0, 0}, 0.88f).Ease(eng::Ease::OutExpo).OnComplete([me] {
        if (me) eng::Destroy(me.get());
    });
}
