// A two-state indicator, such as a star slot that lights up: switching it on shows its
// "on" piece and plays a sparkle; switching it off hides that piece again.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace eng { class ParticleSystem; }

class SwitchBlock : public eng::Behaviour {
    ROLLIVAN_COMPONENT(SwitchBlock)
public:
    eng::Ref<eng::SceneObject> stateOn;
    // Held for the scene's sake; the block never switches it.
    eng::Ref<eng::SceneObject> stateOff;
    eng::Ref<eng::ParticleSystem> particle;

    static void Reflect(eng::FieldTable<SwitchBlock>& t);

    // The write-only "enabled" switch of the indicator (not the behaviour's own flag).
    void SetSwitch(bool on);
    bool InvokeMethod(const std::string& name) override;
};
