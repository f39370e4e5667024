#include "objects/PhysicsButon.h"

#include "engine/physics/Collider.h"
#include "engine/core/EaseField.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "objects/Pressers.h"

ROLLIVAN_REGISTER(PhysicsButon)

void PhysicsButon::Reflect(eng::FieldTable<PhysicsButon>& t) {
    t.FIELD(Animator)
        .FIELD(SesCal)
        .FIELD(ButtonClip)
        .FIELD(WoodSlide)
        .FIELD(PhysicsDoor)
        .FIELD(MovementTime)
        .FIELD(isActive)
        .FIELD(UpDownLimits)
        .FIELD(KapiHareketiDikey)
        .FIELD(YatayHareket)
        .FIELD(CaprazHareket)
        .FIELD(hareketTipi)
        .FIELD(timer);
}

void PhysicsButon::Update() {
    if (timer >= 0) timer -= eng::Time::deltaTime();
}

void PhysicsButon::OnTriggerEnter2D(eng::Collider* other) { Press(other); }
// A presser already on the button presses it again as soon as the lock is over.
void PhysicsButon::OnTriggerStay2D(eng::Collider* other) { Press(other); }

void PhysicsButon::Press(eng::Collider* other) {
    if (timer >= 0 || isActive || !other || !objects::IsButtonPresser(other->gameObject(), true)) return;
    timer = 1;
    isActive = true;
    if (Animator) Animator->SetBool("isActive", true);
    Click(0);
    MoveDoor(0);
    if (SesCal && !WoodSlide.empty()) SesCal->PlayOneShot(WoodSlide);
}

// The button counts no pressers: the first to leave releases it, even with another still on it.
void PhysicsButon::OnTriggerExit2D(eng::Collider* other) {
    if (!isActive || !other || !objects::IsButtonPresser(other->gameObject(), true)) return;
    isActive = false;
    if (Animator) Animator->SetBool("isActive", false);
    Click(1);
    MoveDoor(1);
    // Only the source's own clip is stopped: the release click just started must be heard.
    if (SesCal) SesCal->StopOwnClip();
}

void PhysicsButon::Click(int index) {
    if (SesCal && index < int(ButtonClip.size())) SesCal->PlayOneShot(ButtonClip[index]);
}

void PhysicsButon::MoveDoor(int index) {
    if (!PhysicsDoor || index >= int(UpDownLimits.size()) || !UpDownLimits[index]) return;
    eng::Vec3 to = UpDownLimits[index]->transform().position();
    eng::SceneObject* door = PhysicsDoor.get();
    // The vertical move is always linear; the others use the scene's curve.
    if (KapiHareketiDikey) eng::tween::MoveY(door, to.y, MovementTime).Ease(eng::Ease::Linear);
    else if (YatayHareket) eng::tween::MoveX(door, to.x, MovementTime).Ease(hareketTipi);
    else if (CaprazHareket) eng::tween::Move(door, to, MovementTime).Ease(hareketTipi);
}
