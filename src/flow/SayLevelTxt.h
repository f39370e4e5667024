// A caption that names the level being played ("LEVEL 7", "LEVEL BONUS", "LEVEL BOSS").
#pragma once
#include "engine/core/Component.h"

namespace eng { class Text; }

class SayLevelTxt : public eng::Behaviour {
    ROLLIVAN_COMPONENT(SayLevelTxt)
public:
    eng::Ref<eng::Text> leveltxt;
    void Start() override;
};
