/*
 * Launches the player's ball on trigger entry: sets the bounce flag, plays the clip, then hands
 * Player a target point, the mushroom's own position and JumpForce. Start fills the animator and
 * audio pointers, and the steps that use them are skipped while they are null. The flag stays set
 * until TrambolinAnimFinish clears it, called directly or by name through InvokeMethod.
 */
#include "objects/MantarTrambolin.h"

#include "engine/physics/Collider.h"
#include "engine/core/SceneObject.h"
#include "player/Player.h"

ROLLIVAN_REGISTER(MantarTrambolin)

void MantarTrambolin::Reflect(eng::FieldTable<MantarTrambolin>& t) {
    t.FIELD(TrambolinClip)
        .FIELD(JumpForce)
        .FIELD(Target);
}

void MantarTrambolin::Start() {
    Animator = GetComponent<eng::Animator>();
    SesCal = GetComponent<eng::AudioSource>();
}

// Every entry launches again; the launch replaces whatever velocity the ball had.
void MantarTrambolin::OnTriggerEnter2D(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    if (Animator) Animator->SetBool("isTrambolin", true);
    if (SesCal && !TrambolinClip.empty()) SesCal->PlayOneShot(TrambolinClip);
    Player* ball = other->gameObject()->GetComponentInParent<Player>();
    if (!ball) ball = Player::player;
    // With no Target the aim is one unit above the mushroom, so from (3, 2) it is (3, 3).
    eng::Vec3 target = Target ? Target->transform().position() : transform()->position() + eng::Vec3(0, 1, 0);
    if (ball) ball->TrambolinAddForce(target, transform()->position(), JumpForce);
}

void MantarTrambolin::TrambolinAnimFinish() {
    if (Animator) Animator->SetBool("isTrambolin", false);
}

bool MantarTrambolin::InvokeMethod(const std::string& name) {
    if (name != "TrambolinAnimFinish") return false;
    TrambolinAnimFinish();
    return true;
}
