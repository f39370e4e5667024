// A floor button pressed by the ball, a box or a layer 14/15 object; it slides one door
// or wall to its pressed marker and back to its released marker.
#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Ease.h"

class PhysicsButon : public eng::Behaviour {
    ROLLIVAN_COMPONENT(PhysicsButon)
public:
    static void Reflect(eng::FieldTable<PhysicsButon>& t);

    eng::Ref<eng::Animator> Animator;
    eng::Ref<eng::AudioSource> SesCal;
    std::vector<eng::AssetPath> ButtonClip;  // 0 press, 1 release
    eng::AssetPath WoodSlide;
    eng::Ref<eng::SceneObject> PhysicsDoor;
    float MovementTime = 1;
    bool isActive = false;
    std::vector<eng::Ref<eng::SceneObject>> UpDownLimits;  // 0 pressed target, 1 released target
    bool KapiHareketiDikey = true;
    bool YatayHareket = false;
    bool CaprazHareket = false;
    eng::Ease hareketTipi = eng::Ease::Linear;
    // Seconds before the next press may count: no press in a scene's first 1.35 s,
    // and 1 s between presses.
    float timer = 1.35f;

    void Update() override;
    void OnTriggerEnter2D(eng::Collider* other) override;
    void OnTriggerStay2D(eng::Collider* other) override;
    void OnTriggerExit2D(eng::Collider* other) override;

private:
    void Press(eng::Collider* other);
    // Sends the door to marker `index` by the first movement mode that is set.
    void MoveDoor(int index);
    void Click(int index);
};
