// What every walking enemy does alike: dying, drowning, hurting the ball and setting
// itself up. Each walker class keeps its own copy of the fields these read (isDeath,
// DeathClip, Rb, ...), so the helpers are templates over the walker's class.
#pragma once
#include <string>

#include "engine/physics/Collider.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/audio/AudioSource.h"
#include "core/Boss.h"
#include "core/PlayerBilgiler.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"

namespace enemies {

constexpr int kKillReward = 250;
constexpr float kEnemySoundVolume = 0.55f;

// A first-boss fight pays nothing for kills.
inline bool LevelBossInScene() { return Boss::FirstBossInScene(); }

// Writes `text` into the text component of a spawned popup (any component with a
// string field "text"), so the popup may be a UI text or a world text.
void SetPopupText(eng::SceneObject* popup, const std::string& text);

// The enemy's multi-sprite renderer: its sorting order, and hiding every sprite part.
void SetEnemySortingOrder(eng::SceneObject* enemy, int order);
void HideEnemyRenderer(eng::SceneObject* enemy);

// Hides the enemy at once (renderer, collider, behaviour) and removes it half a second later.
template <class W>
void VanishAndDestroy(W& w) {
    HideEnemyRenderer(w.gameObject());
    if (auto* c = w.template GetComponent<eng::Collider>()) c->setEnabled(false);
    w.setEnabled(false);
    if (w.SesCal) w.SesCal->PlayOneShot(w.DeathClip, kEnemySoundVolume);
    eng::Destroy(w.gameObject(), 0.5f);
}

// The common death of a walker; `effectAt` is where its death effect appears.
template <class W>
void CommonDeath(W& w, int i, eng::Vec3 effectAt) {
    w.isDeath = true;
    VanishAndDestroy(w);
    eng::Scene& scene = eng::Scene::Current();
    if (!w.DeathEffect.empty()) scene.Instantiate(w.DeathEffect.path, effectAt, 0);
    if (i != 0 || LevelBossInScene()) return;
    if (PlayerBilgiler::playerbilgisi) PlayerBilgiler::playerbilgisi->bolumdetoplanancoin += kKillReward;
    if (!w.OdulText.empty()) {
        eng::Transform* t = w.transform();
        eng::SceneObject* popup = scene.Instantiate(w.OdulText.path, t->position() + eng::Vec3(0, 1, 0), t->rotation());
        SetPopupText(popup, "+250");
    }
}

// The drowning, in two halves around its 0.3 s wait (each walker's EnemyDrown routine
// runs them, hosted by the water): a bubble at once, then the death without reward.
// BeginDrown is false for a walker already dead, so a second start ends at once.
template <class W>
bool BeginDrown(W& w) {
    if (w.isDeath) return false;
    w.isDeath = true;
    if (auto* c = w.template GetComponent<eng::Collider>()) c->setEnabled(false);
    if (w.SesCal) w.SesCal->PlayOneShot(w.BubbleClip, kEnemySoundVolume);
    return true;
}

template <class W>
void FinishDrown(W& w) {
    if (w.Rb) {
        w.Rb->setKinematic(true);
        w.Rb->setSimulated(false);
    }
    VanishAndDestroy(w);
    if (!w.DeathEffect.empty()) eng::Scene::Current().Instantiate(w.DeathEffect.path, w.transform()->position(), 0);
}

// Seconds between the bubble and the death of a drowning walker.
constexpr double kDrownDelay = 0.3;

// Contact with the ball: one hit, and the ball is thrown up and away from the enemy.
template <class W>
void HurtBallOnContact(W& w, const eng::Collision& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("Player")) return;
    if (PlayerHealth::playerHealth) PlayerHealth::playerHealth->HealthDamage();
    if (Player::player) {
        float away = Player::player->transform()->position().x > w.transform()->position().x ? 6.3f : -6.3f;
        Player::player->AddForce(away, 5.2f);
    }
}

// The start-up shared by the turtle and the snail.
template <class W>
void WalkerSetup(W& w, float jitter, bool randomZ) {
    SetEnemySortingOrder(w.gameObject(), eng::Random::Range(18, 45));
    eng::Transform* t = w.transform();
    w.PlayerScale = t->localScale();
    w.Rb = w.template GetComponent<eng::Rigidbody>();
    w.Animator = w.template GetComponent<eng::Animator>();
    w.SesCal = w.template GetComponent<eng::AudioSource>();
    if (randomZ) {
        eng::Vec3 p = t->position();
        t->setPosition(eng::Vec3(p.x, p.y, eng::Random::Range(1.0f, 10.0f)));
    }
    if (LevelBossInScene()) {
        eng::Vec3 s = w.PlayerScale;
        if (eng::Random::Range(0, 2) == 1) s.x = -s.x;
        t->setLocalScale(s);
    }
    w.isWalkingLeft = t->localScale().x > 0;
    w.WalkSpeed = eng::Random::Range(w.WalkSpeed, w.WalkSpeed + jitter);
    w.RunSpeed = eng::Random::Range(w.RunSpeed, w.RunSpeed + jitter);
    w.inShellTimer = w.inShellSecond;
}

// Moves by v in the object's own frame: its rotation applies, its scale does not.
inline void MoveInOwnFrame(eng::Transform* t, eng::Vec2 v) {
    eng::Vec2 d = eng::Rotate(v, t->rotation());
    t->Translate(eng::Vec3(d.x, d.y, 0));
}

}  // namespace enemies
