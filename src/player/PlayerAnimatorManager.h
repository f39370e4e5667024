// Chooses the ball's face: neutral in a level, a random face every few seconds on
// the menu and shop balls, sad on the revive and failure panels, cheerful on the
// level-complete panel.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class PlayerAnimatorManager : public eng::Behaviour {
    ROLLIVAN_COMPONENT(PlayerAnimatorManager)
public:
    eng::Ref<eng::Animator> Animator;
    int ballID = 0;  // the skin this template is; the shop reads it

    static void Reflect(eng::FieldTable<PlayerAnimatorManager>& t);
    void Awake() override;
    void Start() override;

    void StartAnim();
    void UpdateAnimSmile();
    void UpdateAnimSad();
    // Face cycles. The complete-screen cycle is hosted by the level-complete door, so it
    // checks each round that this ball still exists.
    eng::Routine UpdateCompleteScreenAnim();
    eng::Routine MainMenuTileAnimStart();

private:
    void SetFaces(bool okey, bool squint, bool suprised, bool cherry, bool sad);
    void Set(const char* name, bool value);
};
