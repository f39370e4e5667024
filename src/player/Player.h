// The ball the user steers: rolling with a speed ramp, probe rays, stomps, jumps with
// dust, fall-out, the completion roll to the finish, box pushing, and the operations
// other objects use on it (knock-back, trampoline, death and revive switches).
#pragma once
#include <vector>

#include "core/Ball.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CircleCollider.h"
#include "engine/core/Component.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

class Player : public eng::Behaviour, public core::Ball {
    ROLLIVAN_COMPONENT(Player)
public:
    static inline Player* player = nullptr;

    eng::Ref<eng::CircleCollider> Coll;
    eng::Ref<eng::Rigidbody> Rb;
    float PlayerSpeed = 4;
    float PlayerMainSpeed = 0;
    float isWhatMtDownDeath = 0;
    float PlayerJumpForce = 7;
    eng::Ref<eng::SceneObject> Tekne;
    eng::Vec3 TekneTemp;
    eng::Ref<eng::SceneObject> SifirlamaButonu;
    eng::AssetPath DustEffect;
    int SuLayer = 0;
    int ZeminObjeLayer = 0;
    bool MovementStart = false;
    eng::Ref<eng::AudioSource> SesCal;
    std::vector<eng::AssetPath> JumpSesi;
    eng::RaycastHit ZeminControlRay, DusmanControlRayOrta, DusmanControlRayBas, DusmanControlRaySon,
        DuvarControlRay, SuKontrolRay;
    bool isDustActive = false;
    float DustTimer = 0.1f;
    eng::Ref<eng::Animator> Animator;
    bool isComplete = false;
    eng::AssetPath CherryClip;
    eng::AssetPath YeahClip;

    static void Reflect(eng::FieldTable<Player>& t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Used by other objects; enemies reach these through core::Ball.
    void AddForce(float PowerX, float PowerY) override;
    void HealthDamage() override;
    eng::Vec3 Position() const override;
    bool IsDead() const override;
    void CheerAfterBossHit() override { StartRoutine(BossPlayerCherry()); }
    void TrambolinAddForce(eng::Vec3 target, eng::Vec3 pos, float force);
    void PlayerColliderKapatAc(bool value);
    void PlayerRigibodyAcKapat(bool value);
    void KontrolSifirla();
    void PlayerReviveProcesses();
    eng::Routine BossPlayerCherry();

    // The per-frame steps, in the order Update runs them.
    void PlayerMovement();
    void PlayerJump();
    void EnemyKill();
    void PlayerLevelComplete();
    void isWhatDownMeterControl();
    void DuvarVeKutuKontrol();

    // On the ground: the ground ray hit, or the ball rests on a slope too steep for it.
    bool grounded() const { return bool(ZeminControlRay) || onSlope_; }

private:
    void CastProbes();
    bool RestsOnSlope(eng::Vec2 centre) const;
    void DustPuff();
    void StompBounce(bool celebrate);
    eng::Routine PlayerCherry();
    bool onSlope_ = false;
    eng::Routine CharacterCompleteLevelAnimation();

    float axis_ = 0;  // this frame's horizontal input
};
