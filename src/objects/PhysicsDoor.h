// A door opened by a lever arm ("KapiKol") resting in its trigger area, in one of four
// ways: sliding up/down, sliding sideways, swinging leaves, or two leaves parting.
#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Ease.h"

class PhysicsDoor : public eng::Behaviour {
    ROLLIVAN_COMPONENT(PhysicsDoor)
public:
    static void Reflect(eng::FieldTable<PhysicsDoor>& t);

    eng::Ref<eng::AudioSource> SesCal;
    std::vector<eng::AssetPath> ButtonClip;  // 0 opening, 1 closing
    eng::AssetPath WoodDrag;
    eng::Ref<eng::SceneObject> PhysicsDoors;
    float MovementTime = 1;
    bool isActive = false;
    // Single door: 0 open, 1 closed. Two leaves: 0/1 for leaf 0, 2/3 for leaf 1.
    std::vector<eng::Ref<eng::SceneObject>> UpDownLimits;
    bool KapiHareketiDikey = true;
    bool YatayHareket = false;
    bool AcilSusamAcil = false;
    std::vector<eng::Ref<eng::SceneObject>> AcilSusamAcils;
    bool CiftTarafliAcilanKapi = false;
    std::vector<eng::Ref<eng::SceneObject>> Doors;
    eng::Ease hareketTipi = eng::Ease::Linear;

    void OnTriggerEnter2D(eng::Collider* other) override;
    void OnTriggerExit2D(eng::Collider* other) override;

private:
    // Moves the door by the first mode that is set, to its open or its closed targets.
    void MoveDoor(bool open);
    eng::SceneObject* Limit(int i) const;
};
