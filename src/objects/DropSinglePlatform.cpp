/*
 * Turns the first touch by an object on the ball layer into a timed collapse. The contact only
 * sets the flag and starts the Break routine, which releases the body, throws it, fades the sprite
 * and destroys the object.
 */
#include "objects/DropSinglePlatform.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "objects/Pressers.h"

ROLLIVAN_REGISTER(DropSinglePlatform)

void DropSinglePlatform::Reflect(eng::FieldTable<DropSinglePlatform>& t) {
    t.FIELD(brakeActive);
}

void DropSinglePlatform::Start() {
    Platform = GetComponentInChildren<eng::SpriteRenderer>();
    Rb = GetComponent<eng::Rigidbody>();
}

void DropSinglePlatform::OnCollisionEnter2D(const eng::Collision& c) {
    if (brakeActive || !c.gameObject || c.gameObject->layer != objects::kBallLayer) return;
    brakeActive = true;  // later contacts do nothing
    StartRoutine(Break());
}

eng::Routine DropSinglePlatform::Break() {
    co_await eng::EndOfFrame();
    if (Rb) Rb->setKinematic(false);
    co_await eng::EndOfFrame();
    if (Rb) Rb->setVelocity({eng::Random::Range(-2.5f, 2.5f), eng::Random::Range(0.0f, 1.55f)});
    co_await eng::Wait(0.5);
    if (eng::SpriteRenderer* sprite = Platform) {
        // The object is destroyed before this 0.4 s fade ends, so the link is what keeps the tween
        // from writing to a renderer that is gone.
        eng::tween::To([sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, 0.0f, 0.4f)
            .Link(sprite->lifetime());
    }
    // Gone while the fade is three quarters done.
    co_await eng::Wait(0.3);
    eng::Destroy(gameObject());
}
