// A lever that runs a moving platform while a lever arm ("KapiKol") rests in its area.
#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "objects/MovingPlatform.h"

class LeverPlatform : public eng::Behaviour {
    ROLLIVAN_COMPONENT(LeverPlatform)
public:
    static void Reflect(eng::FieldTable<LeverPlatform>& t);

    eng::Ref<eng::AudioSource> SesCal;
    std::vector<eng::AssetPath> ButtonClip;  // 0 on, 1 off
    eng::Ref<MovingPlatform> MovementPlatform;
    bool isActive = false;

    void OnTriggerEnter2D(eng::Collider* other) override;
    void OnTriggerExit2D(eng::Collider* other) override;
};
