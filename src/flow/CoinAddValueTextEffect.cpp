/*
 * Runs one coroutine of staggered tweens on its own object, then destroys the parent, or itself
 * when it has none.
 */
#include "flow/CoinAddValueTextEffect.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/TransformTweens.h"

ROLLIVAN_REGISTER(CoinAddValueTextEffect)

void CoinAddValueTextEffect::Start() { StartRoutine(Animate()); }

eng::Routine CoinAddValueTextEffect::Animate() {
    eng::SceneObject* me = gameObject();
    float x = eng::Random::Range(-0.2f, 0.3f);
    eng::tween::LocalMove(me, {x, 0.85f, 0}, 0.48f).Ease(eng::Ease::OutBack);
    // The waits are shorter than the tweens, so the effects overlap: the shake starts 0.05 s into
    // the 0.48 s move, the shrink at about 0.23 s.
    co_await eng::Wait(0.05);

    float z = float(eng::Random::Range(-20, 20));
    eng::tween::ShakeRotation(me, z, 0.5f, 20, 80, true).Ease(eng::Ease::InOutSine);
    co_await eng::Wait(0.18);

    // The popup is the parent; shrinking the text away removes the whole of it.
    eng::Ref<eng::SceneObject> popup = me->transform().parent() ? me->transform().parent()->gameObject() : me;
    eng::tween::ScaleTo(me, 0, 0.5f).Ease(eng::Ease::InOutQuart).OnComplete([popup] {
        if (popup) eng::Destroy(popup.get());
    });
}
