/*
 * Switches the boolean parameters that the ball's Animator uses to pick a face. Start leads to
 * StartAnim, which either settles on the neutral face or starts the menu cycle. The two UpdateAnim
 * calls first stop this component's running routines, so a cycle cannot overwrite the face they
 * set. The changes go through Set, which does nothing while there is no Animator.
 */
#include "player/PlayerAnimatorManager.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

ROLLIVAN_REGISTER(PlayerAnimatorManager)

using eng::Random;
using eng::Wait;

void PlayerAnimatorManager::Reflect(eng::FieldTable<PlayerAnimatorManager>& t) {
    t.FIELD(ballID);
}

void PlayerAnimatorManager::Awake() { Animator = gameObject()->GetComponent<eng::Animator>(); }

void PlayerAnimatorManager::Start() { StartAnim(); }

void PlayerAnimatorManager::StartAnim() {
    // Build index 0 is the menu; any other scene shows the neutral face.
    if (eng::Scene::Current().buildIndex != 0) UpdateAnimSmile();
    else StartRoutine(MainMenuTileAnimStart());
}

void PlayerAnimatorManager::UpdateAnimSmile() {
    StopAllRoutines();
    SetFaces(false, false, false, false, false);
}

void PlayerAnimatorManager::UpdateAnimSad() {
    StopAllRoutines();
    SetFaces(false, false, false, false, true);
}

eng::Routine PlayerAnimatorManager::MainMenuTileAnimStart() {
    for (;;) {
        int waits = 1;
        switch (Random::Range(1, 5)) {
            case 1: Set("isSquint", false), Set("isOkey", false), Set("isCherry", true); break;
            case 2: Set("isSquint", false), Set("isCherry", false), Set("isOkey", true); break;
            // The neutral face stays for two waits, so 8 to 12 seconds instead of 4 to 6.
            case 3: Set("isSquint", false), Set("isCherry", false), Set("isOkey", false), waits = 2; break;
            default: Set("isCherry", false), Set("isOkey", false), Set("isSquint", true); break;
        }
        for (int i = 0; i < waits; ++i) co_await Wait(Random::Range(4.0f, 6.0f));
    }
}

eng::Routine PlayerAnimatorManager::UpdateCompleteScreenAnim() {
    eng::Ref<PlayerAnimatorManager> self(this);
    // Clears the five flags first, because the cycle below switches just three of them and a
    // leftover isSad or isSquint would stay on.
    UpdateAnimSmile();
    while (self) {
        switch (Random::Range(1, 5)) {
            case 1: Set("isOkey", false), Set("isSuprised", false), Set("isCherry", true); break;
            case 2: Set("isCherry", false), Set("isSuprised", false), Set("isOkey", true); break;
            case 3:
                Set("isCherry", false), Set("isSuprised", false), Set("isOkey", false);
                co_await Wait(Random::Range(2.0f, 3.0f));
                // The ball may have gone during the wait, so the routine ends here instead of
                // waiting another round.
                if (!self) co_return;
                break;
            default: Set("isCherry", false), Set("isOkey", false), Set("isSuprised", true); break;
        }
        co_await Wait(2.5);
    }
}

void PlayerAnimatorManager::SetFaces(bool okey, bool squint, bool suprised, bool cherry, bool sad) {
    Set("isOkey", okey);
    Set("isSquint", squint);
    Set("isSuprised", suprised);
    Set("isCherry", cherry);
    Set("isSad", sad);
}

void PlayerAnimatorManager::Set(const char* name, bool value) {
    if (Animator) Animator->SetBool(name, value);
}
